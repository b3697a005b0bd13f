// The words nearest to a mistyped one, for the hint of a bad command line ("did you mean '--station'?").
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ionomonth {

// The number of edits (a character inserted, removed or replaced, or two neighbours swapped) that turn `typed` into
// `word` or into one of its beginnings, whichever takes the fewest, ASCII letter case aside: "sation" is 1 from
// "station", "lgo" 1 from "log", "noedit" 2 from "not-edited" (its beginning "not-edit").
[[nodiscard]] std::size_t edits_to_word(std::string_view typed, std::string_view word);

// The words of `words` nearest to `typed`, in the order of `words`, where they are close: at most 2 edits away, and
// at most one edit for every three characters typed (so "lg" is near nothing, "lgo" near "log"). Empty when none is
// close, and for an empty `typed`.
[[nodiscard]] std::vector<std::string_view> nearest_words(std::span<const std::string_view> words,
                                                          std::string_view typed);

// "; did you mean 'a'?" or "; did you mean 'a' or 'b'?", each word after `prefix` ("--" for options); "" for none.
[[nodiscard]] std::string did_you_mean(const std::vector<std::string_view>& words, std::string_view prefix = "");

}  // namespace ionomonth
