#include "fields/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace ionomonth {
namespace {

TEST(Utf8Test, ASequenceIsACharacterOrAMaximalIllFormedSubpart) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t at;
    std::size_t length;
    bool well_formed;
  };
  const Case CASES[] = {
      {"ASCII", "Kew", 1, 1, true},
      {"two bytes", "S\xC3\xA3o", 1, 2, true},
      {"three bytes", "\xE2\x82\xAC", 0, 3, true},
      {"four bytes", "\xF0\x9D\x84\x9E", 0, 4, true},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", 0, 4, true},
      {"a stray continuation byte", "\x80x", 0, 1, false},
      {"C0 begins nothing", "\xC0\xAF", 0, 1, false},
      {"F5 begins nothing", "\xF5\x80\x80\x80", 0, 1, false},
      {"a surrogate breaks off at its second byte", "\xED\xA0\x80", 0, 1, false},
      {"overlong in three bytes", "\xE0\x9F\xBF", 0, 1, false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 1, false},
      {"three bytes cut at the end", "\xE2\x82", 0, 2, false},
      {"four bytes cut before ASCII", "\xF0\x9D\x84x", 0, 3, false},
  };
  for (const Case& c : CASES) {
    const Utf8Sequence sequence = utf8_sequence_at(c.text, c.at);
    EXPECT_EQ(sequence.length, c.length) << c.what;
    EXPECT_EQ(sequence.well_formed, c.well_formed) << c.what;
  }
}

TEST(Utf8Test, AWellFormedTextHoldsOnlyWholeCharacters) {
  const std::pair<std::string, bool> CASES[] = {
      {"", true},
      {"Eastmoor Field", true},
      {std::string("NUL \0 and DEL \x7F", 15), true},
      {"S\xC3\xA3o Lu\xC3\xADs \xE2\x82\xAC \xF0\x9D\x84\x9E", true},
      {"S\xC3\xA3o \xC3", false},
      {"\xC3\xA3\xA3", false},
      {"\xED\xBF\xBF", false},
      {"ab\xFF", false},
  };
  for (const auto& [text, well_formed] : CASES) EXPECT_EQ(is_well_formed_utf8(text), well_formed) << text;
}

TEST(Utf8Test, ATextFieldCutsAWellFormedTextBetweenCharacters) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t width;
    std::size_t length;
  };
  const Case CASES[] = {
      {"shorter", "ab\xC3\xA3", 6, 4},
      {"two bytes that fit exactly", "abcd\xC3\xA3", 6, 6},
      {"four bytes that fit exactly", "ab\xF0\x9D\x84\x9E", 6, 6},
      {"a cut after a whole character", "abcdef\xC3\xA3", 6, 6},
      {"a cut inside two bytes", "abcde\xC3\xA3", 6, 5},
      {"a cut after the first of three bytes", "abcde\xE2\x82\xAC", 6, 5},
      {"a cut after the second of three bytes", "abcd\xE2\x82\xAC", 6, 4},
      {"a cut after the first of four bytes", "abcde\xF0\x9D\x84\x9E", 6, 5},
      {"a cut after the second of four bytes", "abcd\xF0\x9D\x84\x9E", 6, 4},
      {"a cut after the third of four bytes", "abc\xF0\x9D\x84\x9E", 6, 3},
      {"a field of one byte and a character of two", "\xC3\xA3", 1, 0},
      {"ASCII", "abcdefgh", 6, 6},
      {"not UTF-8 after the cut", "abcde\xC3\xA3\xFF", 6, 6},
      {"not UTF-8 before the cut",
       "\xFF"
       "bcde\xC3\xA3",
       6, 6},
      {"a character cut in the text itself", "abcde\xE2\x82", 6, 6},
  };
  for (const Case& c : CASES) EXPECT_EQ(text_field_length(c.text, c.width), c.length) << c.what;
}

}  // namespace
}  // namespace ionomonth
