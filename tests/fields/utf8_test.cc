/*
 * Checks UTF-8 decoding at three levels: the sequence at one byte offset, the validity of a whole
 * text, and the length at which a text is cut to fit a field. The first level fixes how ill-formed
 * bytes are grouped, so that a caller can step through any text piece by piece. The last depends
 * on the validity of the whole text: only well-formed text has its cut moved back to a character
 * boundary. Lengths and widths are in bytes throughout.
 */
#include "fields/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ionomonth {
namespace {

// A character, or a maximal subpart of an ill-formed sequence, of `length` bytes.
struct Piece {
  std::size_t length;
  // False for a piece that is no character; its length is still at least one in these cases, so
  // stepping by it moves forward.
  bool well_formed;
};

// Each text as the pieces it falls into, worked out from the rules of well-formed UTF-8: the ranges of the second
// byte after E0, ED, F0 and F4 included.
TEST(Utf8Test, ASequenceIsACharacterOrAMaximalIllFormedSubpart) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<Piece> pieces;
  };
  // A character of n bytes, Cn; a piece of n bytes that is none, Bn.
  constexpr Piece C1{1, true}, C2{2, true}, C3{3, true}, C4{4, true}, B1{1, false}, B2{2, false}, B3{3, false};
  // Bytes stay together only while they could still begin a character. E2 82 before x is one piece
  // of two bytes, since a third byte could have completed it. E0 80 AF is three pieces: after E0
  // the second byte must be A0 to BF, so E0 stands alone and the other two are stray continuation
  // bytes.
  const Case CASES[] = {
      {"ASCII", "Kew", {C1, C1, C1}},
      {"controls and DEL are characters",
       std::string("\x01\t\n\r\x1F\x7F", 6) + std::string(1, '\0'),
       {C1, C1, C1, C1, C1, C1, C1}},
      {"two bytes", "S\xC3\xA3o", {C1, C2, C1}},
      {"the first of two bytes, U+0080", "\xC2\x80", {C2}},
      {"the last of two bytes, U+07FF", "\xDF\xBF", {C2}},
      {"three bytes", "\xE2\x82\xAC", {C3}},
      {"the first of three bytes, U+0800", "\xE0\xA0\x80", {C3}},
      {"the last before the surrogates, U+D7FF", "\xED\x9F\xBF", {C3}},
      {"the first after them, U+E000", "\xEE\x80\x80", {C3}},
      {"U+FFFD", "\xEF\xBF\xBD", {C3}},
      {"noncharacter U+FFFE", "\xEF\xBF\xBE", {C3}},
      {"noncharacter U+FFFF", "\xEF\xBF\xBF", {C3}},
      {"four bytes", "\xF0\x9D\x84\x9E", {C4}},
      {"the first of four bytes, U+10000", "\xF0\x90\x80\x80", {C4}},
      {"four bytes from F3", "\xF3\xBF\xBF\xBF", {C4}},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", {C4}},
      {"a stray continuation byte", "\x80x", {B1, C1}},
      {"a stray continuation byte between letters",
       "a\x80"
       "b",
       {C1, B1, C1}},
      {"continuation bytes after a whole character", "\xC3\xA3\xBF\xBF", {C2, B1, B1}},
      {"overlong '/' in two bytes: C0 begins nothing", "\xC0\xAF", {B1, B1}},
      {"overlong in two bytes from C1", "\xC1\xBF", {B1, B1}},
      {"overlong '/' in three bytes", "\xE0\x80\xAF", {B1, B1, B1}},
      {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", {B1, B1, B1}},
      {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", {B1, B1, B1, B1}},
      {"high surrogate U+D800: it breaks off at its second byte", "\xED\xA0\x80", {B1, B1, B1}},
      {"low surrogate U+DFFF", "\xED\xBF\xBF", {B1, B1, B1}},
      {"a surrogate pair encoded one by one", "\xED\xA0\xBD\xED\xB8\x80x", {B1, B1, B1, B1, B1, B1, C1}},
      {"above U+10FFFF from F4", "\xF4\x90\x80\x80", {B1, B1, B1, B1}},
      {"above U+10FFFF from F5: F5 begins nothing", "\xF5\x80\x80\x80", {B1, B1, B1, B1}},
      {"bytes FE and FF", "\xFE\xFF", {B1, B1}},
      {"two bytes cut at the end", "o \xC3", {C1, C1, B1}},
      {"three bytes cut at the end", "\xE2\x82", {B2}},
      {"four bytes cut at the end", "\xF0\x9D\x84", {B3}},
      {"three bytes cut before ASCII", "\xE2\x82x", {B2, C1}},
      {"four bytes cut before ASCII", "\xF0\x9D\x84x", {B3, C1}},
      {"three bytes cut before a whole character", "\xE2\x82\xE2\x82\xAC", {B2, C3}},
  };
  for (const Case& c : CASES) {
    std::size_t at = 0;
    for (const Piece& piece : c.pieces) {
      // Stops the test before an offset at or past the end of the text is passed on, should a row
      // list too many pieces.
      ASSERT_LT(at, c.text.size()) << c.what;
      const Utf8Sequence sequence = utf8_sequence_at(c.text, at);
      EXPECT_EQ(sequence.length, piece.length) << c.what << ", at byte " << at;
      EXPECT_EQ(sequence.well_formed, piece.well_formed) << c.what << ", at byte " << at;
      // Steps by the expected length, not the returned one, so that a wrong result does not shift
      // the offsets of the pieces after it.
      at += piece.length;
    }
    // The pieces must use up the text; otherwise a row could leave its last bytes unchecked.
    EXPECT_EQ(at, c.text.size()) << c.what;
  }
}

TEST(Utf8Test, AWellFormedTextHoldsOnlyWholeCharacters) {
  // The explicit length of 15 carries the text past its NUL, where a plain literal would end. An
  // empty text counts as well formed, and a single bad or missing byte at the end is enough to
  // fail.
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
    // The bytes of the text that go into the field, without padding: four for the four-byte text
    // in a field of six.
    std::size_t length;
  };
  // With a width of 6, abcd and a three-byte character would be cut after the character's second
  // byte, so the length drops to 4. A field narrower than its first character gets 0. Ill-formed
  // text is cut at the plain width, even when the bad byte lies beyond the cut: abcde, C3 A3 and
  // FF give 6, splitting the character that well-formed text would have kept whole.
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
