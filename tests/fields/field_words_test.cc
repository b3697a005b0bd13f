#include "fields/field_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ionomonth {
namespace {

// The fields of `row` (counted from 0) that the rules leave to the single-field routine.
template <int WIDTH, bool REALS, bool BLANKS_INSIDE_IRREGULAR>
std::vector<int> irregular_of(const std::string& row) {
  const int count = static_cast<int>(row.size()) / WIDTH;
  const RowWords words = irregular_fields<WIDTH, REALS, BLANKS_INSIDE_IRREGULAR>(
      classify_columns<REALS, VectorTier::BASELINE>(row, count * WIDTH));
  std::vector<int> fields;
  for (int j = 0; j < count; ++j) {
    if (is_irregular<WIDTH>(words, j)) fields.push_back(j);
  }
  return fields;
}

struct RuleCase {
  std::string row;
  std::vector<int> irregular;            // blanks inside a field taken
  std::vector<int> irregular_by_digits;  // blanks inside a field irregular, as for reading digits by their columns
};

TEST(FieldWordsTest, IntegerFieldsThatTheRowRulesLeaveToTheFieldRoutine) {
  const RuleCase CASES[] = {
      {"  5 -3+12007", {}, {}},                    // right-justified, signed, leading zeros
      {"1-2 1+  - ", {0, 1, 2}, {0, 1, 2}},        // a sign after a digit; a lone sign, alone or before blanks
      {"1 2- 3", {}, {0, 1}},                      // blanks inside the digits, after a sign too
      {" x1 1.  E", {0, 1, 2}, {0, 1, 2}},         // characters that no integer takes
      {"   " + std::string(37 * 3, '9'), {}, {}},  // a blank field, then a full line of the widest values
  };
  for (const RuleCase& c : CASES) {
    EXPECT_EQ((irregular_of<3, false, false>(c.row)), c.irregular) << '"' << c.row << '"';
    EXPECT_EQ((irregular_of<3, false, true>(c.row)), c.irregular_by_digits) << '"' << c.row << '"';
  }
}

TEST(FieldWordsTest, RealFieldsThatTheRowRulesLeaveToTheFieldRoutine) {
  const RuleCase CASES[] = {
      {" 1.234-1.234  .500 12345     -     .", {}, {}},  // points anywhere once, no point, lone sign or point
      {"1.2.3412-3.4 1.2E1", {0, 1, 2}, {0, 1, 2}},      // a second point, a sign inside, an exponent
      {"1 .234  -1 5", {}, {0, 1}},                      // blanks inside
  };
  for (const RuleCase& c : CASES) {
    EXPECT_EQ((irregular_of<6, true, false>(c.row)), c.irregular) << '"' << c.row << '"';
    EXPECT_EQ((irregular_of<6, true, true>(c.row)), c.irregular_by_digits) << '"' << c.row << '"';
  }
}

// The fields of `row` that the check routines' rules leave to the single-field routine, exponents taken.
template <int WIDTH>
std::vector<int> irregular_with_exponents(const std::string& row) {
  const int count = static_cast<int>(row.size()) / WIDTH;
  const ExponentClasses exponents = classify_exponents<VectorTier::BASELINE>(row, count * WIDTH);
  const RowWords words = irregular_fields<WIDTH, true, false>(
      classify_columns<true, VectorTier::BASELINE>(row, count * WIDTH), &exponents);
  std::vector<int> fields;
  for (int j = 0; j < count; ++j) {
    if (is_irregular<WIDTH>(words, j)) fields.push_back(j);
  }
  return fields;
}

// The row of `fields`, each exactly `width` columns.
std::string row_of(const std::vector<std::string>& fields, std::size_t width) {
  std::string row;
  for (const std::string& field : fields) {
    EXPECT_EQ(field.size(), width) << '"' << field << '"';
    row += field;
  }
  return row;
}

TEST(FieldWordsTest, ExponentsThatTheCheckRulesTake) {
  struct Case {
    std::vector<std::string> fields;  // of F11.6, eleven columns each
    std::vector<int> irregular;
  };
  const Case CASES[] = {
      // As digisondes write them: a sign or a zero, the point, six digits, E and a signed digit.
      {{"0.531000E+0", "-.272544E+3", "0.000000E+0", "0.110000E-3"}, {}},
      // Any letter of the four, in either case; blanks anywhere; no sign; a point anywhere in the mantissa or none.
      {{"      1.5e2", "     .15D-1", "       15d1", "  1 .5 E 2 ", " 12345E+9  "}, {}},
      // Two digits, the first 0 or 1: E+09, E-12, E+19, E+00.
      {{"   1.5E+09 ", "   1.5E-12 ", "   1.5E+19 ", "   1.5E+00 "}, {}},
      // A letter with nothing before it; a sign alone before it; a point alone before it; no digit after it.
      {{"       E+5 ", "      -E+5 ", "      .E+5 ", "      1.5E+"}, {0, 1, 2, 3}},
      // Two letters; a point after the letter; a second sign in the exponent; a sign after its digit.
      {{"    1.5EE+5", "    1.5E+5.", "   1.5E+-5 ", "    1.5E5- "}, {0, 1, 2, 3}},
      // Three digits; two digits from 2 up (the float's range, then, is for the field routine to judge).
      {{"  1.5E+009 ", "   1.5E+20 ", "   1.5E-38 ", "   0.9E+38 "}, {0, 1, 2, 3}},
      // A sign inside the mantissa; a second point; a sign as an exponent, without a letter; another letter.
      {{"   1-5.0E+1", "   1.5.0E+1", "      1.5+1", "     1.5F+1"}, {0, 1, 2, 3}},
  };
  for (const Case& c : CASES) {
    const std::string row = row_of(c.fields, 11);
    EXPECT_EQ(irregular_with_exponents<11>(row), c.irregular) << '"' << row << '"';
  }
  // F20.12, three fields to a word, and E9.4E1, as the older records write them.
  EXPECT_EQ(irregular_with_exponents<20>(
                row_of({"  0.646000400000E+04", " -0.123574704753E+13", "  0.154999997467E-01"}, 20)),
            std::vector<int>{});
  EXPECT_EQ(irregular_with_exponents<9>(
                row_of({"    1.5E2", "   .15e+3", "     15D1", "  -2.25E2", "    7d-02", "  1.5 E 2"}, 9)),
            std::vector<int>{});
  // Without the exponents' classes, every letter is a bad character.
  EXPECT_EQ((irregular_of<11, true, false>("0.531000E+0-.272544E+3")), (std::vector<int>{0, 1}));
}

TEST(FieldWordsTest, FieldsOnBothWordsOfARow) {
  // F8.3: fields 0 to 7 end in the first 64 columns, 8 to 14 in the second word; one irregular field on each side of
  // the cut and one that straddles column 64.
  std::string row;
  for (int j = 0; j < 15; ++j) row += j == 2 ? "  1.2.30" : j == 7 ? "  -1-2.5" : j == 8 ? "    9E+1" : "   1.250";
  EXPECT_EQ((irregular_of<8, true, false>(row)), (std::vector<int>{2, 7, 8}));
}

}  // namespace
}  // namespace ionomonth
