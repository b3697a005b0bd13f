// The text inside the blanks around it: a name right-justified in its A field ("      foF2" is "foF2"), a station
// name cut or padded to its 30 columns, a file name typed with blanks around it.
#pragma once

#include <string_view>

namespace ionomonth {

// What pads a text field.
inline constexpr std::string_view BLANKS = " ";
// What may stand around a file name as typed or given.
inline constexpr std::string_view BLANKS_AND_TABS = " \t";

// `text` without its leading and trailing characters of `blanks`; empty when it holds nothing else. The view points
// into `text`.
[[nodiscard]] constexpr std::string_view trim_blanks(std::string_view text, std::string_view blanks = BLANKS) noexcept {
  const std::size_t start = text.find_first_not_of(blanks);
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

}  // namespace ionomonth
