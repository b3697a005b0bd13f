// Writes that go on until every byte has gone, for the outputs and their staged files.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ionomonth {

// Writes all of `text` to `descriptor`: from the offset `at` where it is given (moved on past what was written),
// else at the descriptor's own offset (standard output, which may be a pipe, or a file opened to append). Sets `wrote`
// once a byte has gone. 0, or the errno of the failure.
[[nodiscard]] int write_all(int descriptor, std::string_view text, std::optional<std::uint64_t> at, bool& wrote);
[[nodiscard]] int write_all(int descriptor, std::string_view text);

// Copies the `size` bytes of `from` from its start to `to`: from its start too where `positioned`, else at its
// offset. Sets `wrote` once a byte has gone. 0, or the errno of the failure.
[[nodiscard]] int copy_bytes(int from, int to, std::uint64_t size, bool positioned, bool& wrote);

}  // namespace ionomonth
