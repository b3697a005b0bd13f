// UTF-8 as the Unicode Standard defines its well-formed sequences: no overlong form, no UTF-16 surrogate (U+D800 to
// U+DFFF), nothing above U+10FFFF. The operator's names are bytes; where they are well-formed UTF-8 the report's
// text fields cut them between characters, and the plot keeps their characters (report/xml_text.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace ionomonth {

// A character of a text, or a piece of it that is no character.
struct Utf8Sequence {
  std::size_t length;  // in bytes, at least 1
  // True for a whole character (an ASCII byte is one). False for a maximal subpart of an ill-formed sequence, as the
  // Unicode Standard recommends to count them: a byte that cannot begin a sequence (a stray continuation byte 80..BF,
  // C0, C1, F5..FF) alone, or a lead byte with the continuation bytes that fitted before the sequence broke off.
  bool well_formed;
};

// The character, or the maximal ill-formed subpart, that begins at byte `at` of `text`; `at` is below text.size().
[[nodiscard]] Utf8Sequence utf8_sequence_at(std::string_view text, std::size_t at) noexcept;

// Whether every byte of `text` belongs to a whole character; true for an empty text and for plain ASCII.
[[nodiscard]] bool is_well_formed_utf8(std::string_view text) noexcept;

// How many leading bytes of `text` a text field of `width` bytes takes: the whole of a text of at most `width` bytes;
// of a longer text that is well-formed UTF-8, `width` bytes moved back to the start of the character that the cut
// would split (so a character of 2 to 4 bytes may leave up to 3 bytes of the field for blanks); of any other text,
// `width` bytes exactly, wherever they end.
[[nodiscard]] std::size_t text_field_length(std::string_view text, std::size_t width) noexcept;

}  // namespace ionomonth
