// The qualifying and descriptive letters that SAO 4 records give each characteristic (groups 54 and 55): which of
// the characters stored there is a letter.
#pragma once

namespace ionomonth {

// Whether a stored qualifying or descriptive character is a letter: a printable ASCII character other than the blank
// and "/", which records write for a characteristic without one (as the character of code 0 is what a sounding
// filed without letters leaves).
[[nodiscard]] constexpr bool is_letter(char c) noexcept { return c > ' ' && c < 0x7f && c != '/'; }

}  // namespace ionomonth
