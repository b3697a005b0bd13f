/*
 * Turns partial reads and writes into whole ones: copy_bytes reads a block at a time and hands
 * each to write_all, which loops until the block has gone or an error stops it.
 */
#include "files/whole_writes.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace ionomonth {
namespace {

// What one step of a copy of the staged bytes moves.
constexpr std::size_t COPY_BYTES = 1 << 16;

}  // namespace

int write_all(int descriptor, std::string_view text, std::optional<std::uint64_t> at, bool& wrote) {
  while (!text.empty()) {
    const ssize_t written = at ? pwrite(descriptor, text.data(), text.size(), static_cast<off_t>(*at))
                               : ::write(descriptor, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    // A write that takes 0 bytes sets no errno, so EIO stands in for it; trying again could loop
    // for ever.
    if (written <= 0) return written < 0 ? errno : EIO;
    wrote = true;
    text.remove_prefix(static_cast<std::size_t>(written));
    if (at) *at += static_cast<std::uint64_t>(written);
  }
  return 0;
}

int write_all(int descriptor, std::string_view text) {
  bool wrote = false;
  return write_all(descriptor, text, std::nullopt, wrote);
}

int copy_bytes(int from, int to, std::uint64_t size, bool positioned, bool& wrote) {
  std::string block(COPY_BYTES, '\0');
  for (std::uint64_t at = 0; at < size;) {
    const ssize_t read = pread(from, block.data(), block.size(), static_cast<off_t>(at));
    if (read < 0 && errno == EINTR) continue;
    // A read of 0 means that `from` ends before `size` bytes: an error, not a shorter copy.
    if (read <= 0) return read < 0 ? errno : EIO;
    const std::string_view bytes(block.data(), static_cast<std::size_t>(read));
    // write_all moves on only this copy of the offset, so `at` advances once per block, below.
    const std::optional<std::uint64_t> to_at = positioned ? std::optional(at) : std::nullopt;
    if (const int error = write_all(to, bytes, to_at, wrote); error != 0) return error;
    at += bytes.size();
  }
  return 0;
}

}  // namespace ionomonth
