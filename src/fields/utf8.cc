#include "fields/utf8.h"

namespace ionomonth {
namespace {

// The well-formed sequence that may begin with a lead byte: its length and the range of its second byte, which
// excludes overlong forms (E0, F0), the surrogates (ED) and what lies above U+10FFFF (F4). Length 0: no sequence.
struct SequenceStart {
  std::size_t length;
  unsigned second_low;
  unsigned second_high;
};

SequenceStart sequence_start(unsigned lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  return {0, 0, 0};
}

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

Utf8Sequence utf8_sequence_at(std::string_view text, std::size_t at) noexcept {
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

bool is_well_formed_utf8(std::string_view text) noexcept {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Sequence sequence = utf8_sequence_at(text, at);
    if (!sequence.well_formed) return false;
    at += sequence.length;
  }
  return true;
}

std::size_t text_field_length(std::string_view text, std::size_t width) noexcept {
  if (text.size() <= width) return text.size();
  if (!is_well_formed_utf8(text)) return width;
  // In well-formed text a continuation byte never begins a character, and a character's start lies at most three
  // bytes before it.
  std::size_t length = width;
  while (length > 0 && is_continuation_byte(text[length])) --length;
  return length;
}

}  // namespace ionomonth
