#include "report/xml_text.h"

#include <cstddef>

namespace ionomonth {
namespace {

// The well-formed UTF-8 sequence that may begin with a lead byte: its length and the range of its second byte, which
// excludes overlong forms (E0, F0), the surrogates (ED) and what lies above U+10FFFF (F4). Length 0: no sequence.
struct SequenceStart {
  std::size_t length;
  unsigned second_low;
  unsigned second_high;
};

SequenceStart sequence_start(unsigned lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  return {0, 0, 0};
}

struct Decoded {
  std::size_t length;  // bytes taken, at least 1
  bool well_formed;    // a whole sequence; otherwise a maximal subpart of an ill-formed one
};

// The sequence or maximal ill-formed subpart of `text` that begins at `at`, a byte of 80 or more.
Decoded decode_at(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const SequenceStart start = sequence_start(byte(at));
  if (start.length == 0) return {1, false};
  std::size_t taken = 1;
  while (taken < start.length && at + taken < text.size()) {
    const unsigned low = taken == 1 ? start.second_low : 0x80;
    const unsigned high = taken == 1 ? start.second_high : 0xBF;
    if (byte(at + taken) < low || byte(at + taken) > high) break;
    ++taken;
  }
  return {taken, taken == start.length};
}

// U+FFFE and U+FFFF, which XML does not allow: EF BF BE and EF BF BF.
bool is_noncharacter(std::string_view sequence) {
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
    const Decoded decoded = decode_at(text, i);
    const std::string_view sequence = text.substr(i, decoded.length);
    out += decoded.well_formed && !is_noncharacter(sequence) ? sequence : REPLACEMENT_CHARACTER;
    i += decoded.length;
  }
}

}  // namespace ionomonth
