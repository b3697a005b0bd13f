/*
 * Feeds literal field texts straight to the single-field routines and pins the status and the
 * value that each text gives. The table tests share one pattern: the output starts at a value that
 * no row expects, the routine runs, and the output must then hold the expected value on OK or
 * still the starting one on failure. The row tests compare the vector routines with these same
 * single-field readers, so a change of rule here moves the reference for those too.
 */
#include "fields/input_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace ionomonth {
namespace {

// Columns count from 1, so field j of a row starts at j * width + 1. Columns 7 to 9 of an
// eight-column line give just "gh", and a field that starts past the end is empty, which the
// numeric readers take as blank.
TEST(InputFieldsTest, FieldColumnsCutAtTheLineEnd) {
  EXPECT_EQ(field_columns("abcdefgh", 1, 3), "abc");
  EXPECT_EQ(field_columns("abcdefgh", 7, 3), "gh");
  EXPECT_EQ(field_columns("abcdefgh", 9, 3), "");
  EXPECT_EQ(field_columns("", 1, 3), "");
}

// Blanks are skipped wherever they stand, even between a sign and its digits, so "1 2" is 12 and
// "- 3" is -3. A field with no characters but blanks is 0, yet a sign without a digit is an error,
// unlike in a real field. A tab is not a blank.
TEST(InputFieldsTest, IntegerFields) {
  struct Case {
    const char* text;
    FieldStatus status;
    std::int32_t expected;
  };
  // The range is lopsided: 2147483648 fits only with a minus sign. The twenty nines exceed 64 bits
  // as well, so a sum that wrapped around instead of stopping would show.
  const Case CASES[] = {
      {"  5", FieldStatus::OK, 5},
      {"5  ", FieldStatus::OK, 5},
      {"1 2", FieldStatus::OK, 12},
      {"   ", FieldStatus::OK, 0},
      {"", FieldStatus::OK, 0},
      {" -7", FieldStatus::OK, -7},
      {"+12", FieldStatus::OK, 12},
      {"- 3", FieldStatus::OK, -3},
      {"999", FieldStatus::OK, 999},
      {" - ", FieldStatus::BAD_SYNTAX, 0},
      {"+", FieldStatus::BAD_SYNTAX, 0},
      {"1.0", FieldStatus::BAD_SYNTAX, 0},
      {" 1a", FieldStatus::BAD_SYNTAX, 0},
      {"1-2", FieldStatus::BAD_SYNTAX, 0},
      {"--1", FieldStatus::BAD_SYNTAX, 0},
      {"1\t", FieldStatus::BAD_SYNTAX, 0},
      {"2147483647", FieldStatus::OK, 2147483647},
      {"-2147483648", FieldStatus::OK, INT32_MIN},
      {"2147483648", FieldStatus::OUT_OF_RANGE, 0},
      {"99999999999999999999", FieldStatus::OUT_OF_RANGE, 0},
  };
  for (const Case& c : CASES) {
    std::int32_t value = -12345;
    const FieldStatus status = read_integer_field(c.text, value);
    EXPECT_EQ(status, c.status) << '"' << c.text << '"';
    // The 0 in a failing row is a filler and is not compared; what counts there is that the output
    // was left alone.
    EXPECT_EQ(value, status == FieldStatus::OK ? c.expected : -12345) << '"' << c.text << '"';
  }
  std::int32_t value = 0;
  // The length is given because a plain C string would end at the NUL and read as a good "1".
  EXPECT_EQ(read_integer_field(std::string_view("1\0", 2), value), FieldStatus::BAD_SYNTAX);
}

TEST(InputFieldsTest, RealFields) {
  struct Case {
    const char* text;
    int decimals;
    FieldStatus status;
    float expected;
  };
  // Digits without a point are scaled by `decimals`, and an exponent adds to that: "12345" with 3
  // is 12.345, "1e2" with 3 is 1 * 10^(2-3) = 0.1, and "15D1" with 4 is 15 * 10^(1-4) = 0.015. A
  // written point overrides `decimals`. A sign after the digits starts an exponent without a
  // letter, so "1.5+2" is 150. Too small a value becomes 0 with OK, whereas too large a one is
  // OUT_OF_RANGE.
  const Case CASES[] = {
      {"  12345", 3, FieldStatus::OK, 12.345f},
      {"12345", 3, FieldStatus::OK, 12.345f},
      {"   12.5", 3, FieldStatus::OK, 12.5f},
      {"12.5   ", 3, FieldStatus::OK, 12.5f},
      {"       ", 3, FieldStatus::OK, 0.0f},
      {"", 3, FieldStatus::OK, 0.0f},
      {".", 3, FieldStatus::OK, 0.0f},
      {"-", 3, FieldStatus::OK, 0.0f},
      {"+", 3, FieldStatus::OK, 0.0f},
      {"1.5+2", 3, FieldStatus::OK, 150.0f},
      {"1e2", 3, FieldStatus::OK, 0.1f},
      {"-1E-2", 3, FieldStatus::OK, -0.00001f},
      {"1.5E2", 4, FieldStatus::OK, 150.0f},
      {"2.5D-1", 4, FieldStatus::OK, 0.25f},
      {"2.5d+1", 4, FieldStatus::OK, 25.0f},
      {"1 2 . 5", 3, FieldStatus::OK, 12.5f},
      {"  -3.1", 3, FieldStatus::OK, -3.1f},
      {"3000.000", 3, FieldStatus::OK, 3000.0f},
      {"  123", 3, FieldStatus::OK, 0.123f},
      {"0.099", 3, FieldStatus::OK, 0.099f},
      {"1234.5678", 4, FieldStatus::OK, 1234.5678f},
      {"123456789", 0, FieldStatus::OK, 123456789.0f},
      {"1.17549435E-38", 3, FieldStatus::OK, 1.17549435e-38f},
      {"1E-40", 0, FieldStatus::OK, 1e-40f},
      {"1E-50", 0, FieldStatus::OK, 0.0f},
      {"3.4E38", 0, FieldStatus::OK, 3.4e38f},
      {"9E99", 0, FieldStatus::OUT_OF_RANGE, 0},
      {"1E39", 0, FieldStatus::OUT_OF_RANGE, 0},
      {"1E999999999", 0, FieldStatus::OUT_OF_RANGE, 0},
      {"E5", 3, FieldStatus::BAD_SYNTAX, 0},
      {"1E", 3, FieldStatus::BAD_SYNTAX, 0},
      {"1E+", 3, FieldStatus::BAD_SYNTAX, 0},
      {"1.2.3", 3, FieldStatus::BAD_SYNTAX, 0},
      {"--1", 3, FieldStatus::BAD_SYNTAX, 0},
      {"-+1", 3, FieldStatus::BAD_SYNTAX, 0},
      {"1,5", 3, FieldStatus::BAD_SYNTAX, 0},
      {"1x", 3, FieldStatus::BAD_SYNTAX, 0},
      {".E5", 3, FieldStatus::BAD_SYNTAX, 0},
      {"1E5.", 3, FieldStatus::BAD_SYNTAX, 0},
      {"1E5-2", 3, FieldStatus::BAD_SYNTAX, 0},
      {"-.", 3, FieldStatus::OK, 0.0f},
      {"   .15e+3", 4, FieldStatus::OK, 150.0f},
      {"     15D1", 4, FieldStatus::OK, 0.015f},
      {"  -2.25E2", 4, FieldStatus::OK, -225.0f},
      {"7d-02", 4, FieldStatus::OK, 7e-6f},
      {"1.5 E 2", 4, FieldStatus::OK, 150.0f},
      {"1.5-1 ", 4, FieldStatus::OK, 0.15f},
      {"0E5", 3, FieldStatus::OK, 0.0f},
      {"1E11", 0, FieldStatus::OK, 1e11f},
      {"1.5+E2", 4, FieldStatus::BAD_SYNTAX, 0},
      {"1.5EE2", 4, FieldStatus::BAD_SYNTAX, 0},
      {"1.5E2E", 4, FieldStatus::BAD_SYNTAX, 0},
      {"1.5E2.", 4, FieldStatus::BAD_SYNTAX, 0},
      {"1E100", 0, FieldStatus::OUT_OF_RANGE, 0},
  };
  for (const Case& c : CASES) {
    float value = -1.0f;
    const FieldStatus status = read_real_field(c.text, c.decimals, value);
    EXPECT_EQ(status, c.status) << '"' << c.text << '"';
    // The comparison is exact, so the result must be the very float that the literal gives. It
    // can't tell -0.0 from 0.0; the next test looks at the sign bit for that.
    EXPECT_EQ(value, status == FieldStatus::OK ? c.expected : -1.0f) << '"' << c.text << '"';
  }
}

TEST(InputFieldsTest, RealFieldsKeepTheSignOfZeroAndRoundCorrectlyPastTheFastPath) {
  // A zero with a digit or a point keeps its sign; a sign alone, with neither, reads +0.0.
  struct Zero {
    const char* text;
    bool negative;
  };
  const Zero ZEROS[] = {
      {"-0.000", true}, {"-.", true}, {"-0", true},   {"  - 0 ", true},  {"   -. ", true},  {"-00", true},
      {"-", false},     {"+", false}, {" - ", false}, {"     -", false}, {"-     ", false}, {"+.", false},
      {"+0", false},    {"0", false}, {"", false},    {".", false},
  };
  float value = 1.0f;
  for (const Zero& zero : ZEROS) {
    // Reset for each row, so that a zero left by the row before can't pass for this one's.
    value = 1.0f;
    ASSERT_EQ(read_real_field(zero.text, 3, value), FieldStatus::OK) << '"' << zero.text << '"';
    EXPECT_TRUE(value == 0.0f && std::signbit(value) == zero.negative) << '"' << zero.text << '"';
  }
  value = 1.0f;
  // A lone sign reads as zero only when nothing but blanks goes with it; an exponent after it
  // makes the field an error.
  EXPECT_EQ(read_real_field("-E5", 3, value), FieldStatus::BAD_SYNTAX);
  EXPECT_EQ(value, 1.0f);
  // Nine significant digits: the nearest float to 16777217 is 16777216 (ties to even) and to 16777219 is 16777220.
  ASSERT_EQ(read_real_field("16777217", 0, value), FieldStatus::OK);
  EXPECT_EQ(value, 16777216.0f);
  ASSERT_EQ(read_real_field("16777219", 0, value), FieldStatus::OK);
  EXPECT_EQ(value, 16777220.0f);
  // Floats of this size are 0.125 apart, so 1677721.9 falls between 1677721.875 and 1677722 and
  // takes the nearer, the first.
  ASSERT_EQ(read_real_field("1677721.9", 0, value), FieldStatus::OK);
  EXPECT_EQ(value, 1677721.875f);
}

// One digit in either case, with blank or empty as 0. Signs and points are errors here, even where
// the integer or real reader would take them.
TEST(InputFieldsTest, HexDigitFields) {
  struct Case {
    const char* text;
    FieldStatus status;
    std::int16_t expected;
  };
  const Case CASES[] = {
      {"0", FieldStatus::OK, 0},         {"9", FieldStatus::OK, 9},         {"A", FieldStatus::OK, 10},
      {"a", FieldStatus::OK, 10},        {"F", FieldStatus::OK, 15},        {"f", FieldStatus::OK, 15},
      {" ", FieldStatus::OK, 0},         {"", FieldStatus::OK, 0},          {"G", FieldStatus::BAD_SYNTAX, 0},
      {"-", FieldStatus::BAD_SYNTAX, 0}, {".", FieldStatus::BAD_SYNTAX, 0},
  };
  for (const Case& c : CASES) {
    std::int16_t value = -1;
    const FieldStatus status = read_hex_digit_field(c.text, value);
    EXPECT_EQ(status, c.status) << '"' << c.text << '"';
    EXPECT_EQ(value, status == FieldStatus::OK ? c.expected : -1) << '"' << c.text << '"';
  }
}

TEST(InputFieldsTest, TextFieldsAreBlankFilled) {
  // Exactly as long as the field, with no room for a terminator, hence the explicit length
  // wherever a string is made from it.
  char text[8];
  read_text_field("abc", 8, text);
  EXPECT_EQ(std::string(text, 8), "abc     ");
  // Longer text is cut at the field's width, keeping its first columns.
  read_text_field("abcdefghij", 8, text);
  EXPECT_EQ(std::string(text, 8), "abcdefgh");
}

// The numbers after the kind are the width, the decimals and the exponent's digits, and a kind
// prints just those it uses: {EXPONENT, 9, 4, 1} gives E9.4E1, while INTEGER stops at its width.
// The row tests name their failing cases with this text.
TEST(InputFieldsTest, DescriptorsAreWrittenAsInALayout) {
  EXPECT_EQ(descriptor_text({FieldKind::INTEGER, 3}), "I3");
  EXPECT_EQ(descriptor_text({FieldKind::FIXED, 8, 3}), "F8.3");
  EXPECT_EQ(descriptor_text({FieldKind::EXPONENT, 9, 4, 1}), "E9.4E1");
  EXPECT_EQ(descriptor_text({FieldKind::HEX, 1}), "Z1");
  EXPECT_EQ(descriptor_text({FieldKind::TEXT, 120}), "A120");
}

}  // namespace
}  // namespace ionomonth
