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

TEST(FieldWordsTest, FieldsOnBothWordsOfARow) {
  // F8.3: fields 0 to 7 end in the first 64 columns, 8 to 14 in the second word; one irregular field on each side of
  // the cut and one that straddles column 64.
  std::string row;
  for (int j = 0; j < 15; ++j) row += j == 2 ? "  1.2.30" : j == 7 ? "  -1-2.5" : j == 8 ? "    9E+1" : "   1.250";
  EXPECT_EQ((irregular_of<8, true, false>(row)), (std::vector<int>{2, 7, 8}));
}

TEST(FieldWordsTest, APlainRowHasNoSignNoBadCharacterAndPointsOnlyInPlace) {
  struct Case {
    std::string row;
    bool plain;
  };
  const Case CASES[] = {
      {"   1.250  12.500   0.000", true},
      {"  1.250   12.500   0.000", false},  // a point out of its column
      {"  -1.250", false},
      {"   1.2E1", false},  // a sign; a bad character
  };
  for (const Case& c : CASES) {
    const ColumnClasses classes = classify_columns<true, VectorTier::BASELINE>(c.row, static_cast<int>(c.row.size()));
    EXPECT_EQ(is_plain_row(classes, DESCRIPTOR_POINTS<8, 3>), c.plain) << '"' << c.row << '"';
  }
}

}  // namespace
}  // namespace ionomonth
