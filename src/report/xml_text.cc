/*
 * Escapes text for XML in one pass: bytes below 0x80 are handled singly, and the others go through
 * the UTF-8 decoder, which tells how many bytes to take and whether they are well formed.
 */
#include "report/xml_text.h"

#include <cstddef>

#include "fields/utf8.h"

namespace ionomonth {
namespace {

// U+FFFE and U+FFFF, which XML does not allow: EF BF BE and EF BF BF.
bool is_noncharacter(std::string_view sequence) {
  // The casts matter where char is signed, since a byte such as EF would compare as negative.
  return sequence.size() == 3 && static_cast<unsigned char>(sequence[0]) == 0xEF &&
         static_cast<unsigned char>(sequence[1]) == 0xBF && static_cast<unsigned char>(sequence[2]) >= 0xBE;
}

void append_ascii(std::string& out, char c) {
  switch (c) {
    case '&':
      out += "&amp;";
      return;
    case '<':
      out += "&lt;";
      return;
    case '>':
      out += "&gt;";
      return;
    case '"':
      out += "&quot;";
      return;
    case '\'':
      out += "&apos;";
      return;
    default:
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
        out += REPLACEMENT_CHARACTER;
      } else {
        out += c;
      }
  }
}

}  // namespace

void append_xml_text(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      append_ascii(out, text[i]);
      ++i;
      continue;
    }
    const Utf8Sequence decoded = utf8_sequence_at(text, i);
    const std::string_view sequence = text.substr(i, decoded.length);
    out += decoded.well_formed && !is_noncharacter(sequence) ? sequence : REPLACEMENT_CHARACTER;
    // An ill-formed sequence also advances by its own length, so a lone C3 at the end gives one
    // replacement character.
    i += decoded.length;
  }
}

}  // namespace ionomonth
