/*
 * Checks the text written for one characteristic of a month: value cells of the month's soundings,
 * 24 to a line, then six lines of hourly statistics. Each test fills a fixture store, renders it
 * through table_of and compares the split lines. The statistics are handed in apart from the
 * store, not computed from it, so a test about values can leave them at zero.
 */
#include "report/characteristic_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/month_fixture.h"
#include "support/text_lines.h"

namespace ionomonth {
namespace {

// The slash_free argument overwrites the flag inside `statistics`, so a caller wanting the
// two-slash form must pass false here; setting it in the struct has no effect.
std::string table_of(const MonthStore& store, HourlyStatistics statistics = {}, bool slash_free = true) {
  statistics.slash_free = slash_free;
  std::string report;
  write_characteristic_table(store, FIXTURE_CHARACTERISTIC, statistics, report);
  return report;
}

// Statistics left at zero are still printed as 0, whereas a sounding's value of 0 gives a blank
// cell.
const std::string ZERO_STATISTIC_LINE = repeated("  0/ ", 24);
const std::string ZERO_COUNT_LINE = repeated(" 0  0", 24);

TEST(CharacteristicTableTest, ValueCells) {
  struct Case {
    std::int16_t value;
    char letter;
    const char* expected;
  };
  // A cell is the value right-aligned in three places, a slash, then the letter. 900 is still
  // shown and 901 is blank, as are 0 and NO_VALUE even with a letter. -99 just fits; -100 needs
  // four places and becomes asterisks.
  const Case CASES[] = {
      {56, ' ', " 56/ "},       {56, '/', " 56//"}, {900, ' ', "900/ "}, {899, '/', "899//"}, {901, ' ', "     "},
      {NO_VALUE, '/', "     "}, {0, '/', "     "},  {-5, ' ', " -5/ "},  {-99, '/', "-99//"}, {-100, ' ', "***/ "},
  };
  for (const Case& c : CASES) {
    auto store = make_month(31);
    add_sounding(*store, 1, 120000, c.value, c.letter);
    const std::vector<std::string> lines = lines_of(table_of(*store));
    ASSERT_EQ(lines.size(), 7u) << c.value;
    EXPECT_EQ(lines[0], c.expected) << "value " << c.value << ", letter '" << c.letter << "'";
  }
}

// Hours run from 1 to 24; entry 0 keeps its default. The numbers differ by field so that a swapped
// line shows: hour 7 has 107 on the first line, count 7 and quartile range 70 together on the
// second, then 3 to 6.
HourlyStatistics distinct_statistics() {
  HourlyStatistics statistics;
  for (int hour = 1; hour <= HOURS_PER_DAY; ++hour) {
    const auto h = static_cast<std::int16_t>(hour);
    statistics.hours[hour] = {static_cast<std::int16_t>(100 + h), h, 3, 4, 5, 6, static_cast<std::int16_t>(10 * h)};
  }
  return statistics;
}

TEST(CharacteristicTableTest, SixStatisticsLinesInTheirOrder) {
  auto store = make_month(31);
  const std::vector<std::string> lines = lines_of(table_of(*store, distinct_statistics(), true));
  const std::vector<std::string> expected = {
      "101/ 102/ 103/ 104/ 105/ 106/ 107/ 108/ 109/ 110/ 111/ 112/ 113/ 114/ 115/ 116/ 117/ 118/ 119/ 120/ 121/ 122/ "
      "123/ 124/ ",
      " 1 10 2 20 3 30 4 40 5 50 6 60 7 70 8 80 9 90101001111012120131301414015150161601717018180191902020021210222"
      "202323024240",
      repeated("  3/ ", 24),
      repeated("  4/ ", 24),
      repeated("  5/ ", 24),
      repeated("  6/ ", 24),
  };
  EXPECT_EQ(lines, expected);
}

TEST(CharacteristicTableTest, NotSlashFreeEndsEveryStatisticCellInTwoSlashes) {
  auto store = make_month(31);
  const std::vector<std::string> lines = lines_of(table_of(*store, distinct_statistics(), false));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0].substr(0, 15), "101//102//103//");
  EXPECT_EQ(lines[1].substr(0, 15), " 1 10 2 20 3 30") << "count cells carry no letters";
  for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(lines[i], repeated("  " + std::to_string(i + 1) + "//", 24));
}

TEST(CharacteristicTableTest, CountCells) {
  struct Case {
    std::int16_t count;
    std::int16_t quartile_range;
    const char* expected;
  };
  // The count has two places and the range three, so 999 touches the count and 1000 becomes
  // asterisks, while a negative range is printed as it is.
  const Case CASES[] = {
      {28, 12, "28 12"}, {0, 0, " 0  0"}, {5, 0, " 5  0"}, {31, 999, "31999"}, {3, 1000, " 3***"}, {3, -5, " 3 -5"},
  };
  for (const Case& c : CASES) {
    auto store = make_month(31);
    HourlyStatistics statistics;
    statistics.hours[1].count = c.count;
    statistics.hours[1].quartile_range = c.quartile_range;
    const std::vector<std::string> lines = lines_of(table_of(*store, statistics));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1], c.expected + repeated(" 0  0", 23)) << c.count << " values, range " << c.quartile_range;
  }
}

TEST(CharacteristicTableTest, EmptyMonthHasOnlyTheStatisticsLines) {
  auto store = make_month(0);
  add_sounding(*store, 1, 120000, 56);  // a day after the month's end
  const std::vector<std::string> expected = {ZERO_STATISTIC_LINE, ZERO_COUNT_LINE,     ZERO_STATISTIC_LINE,
                                             ZERO_STATISTIC_LINE, ZERO_STATISTIC_LINE, ZERO_STATISTIC_LINE};
  EXPECT_EQ(lines_of(table_of(*store)), expected);
}

// The 24 cells are counted across days: 20 soundings on day 1 and 10 on day 2 give a line of 20 +
// 4 cells and one of 6. No empty line follows a full last one, and trailing blank cells keep their
// five spaces.
TEST(CharacteristicTableTest, ValueLinesBreakAfterEvery24thCellOfTheMonth) {
  struct Day {
    int day;
    int soundings;
    std::int16_t value;
  };
  struct Case {
    const char* what;
    std::vector<Day> days;  // filed in this order
    std::vector<std::string> expected_value_lines;
  };
  const Case CASES[] = {
      {"25 on one day", {{1, 24, 56}, {1, 1, 57}}, {repeated(" 56/ ", 24), " 57/ "}},
      {"blank cells are written out at the end of a line",
       {{1, 23, 56}, {1, 1, 0}, {1, 1, NO_VALUE}},
       {repeated(" 56/ ", 23) + "     ", "     "}},
      {"days run on within a line",
       {{1, 20, 11}, {2, 10, 22}},
       {repeated(" 11/ ", 20) + repeated(" 22/ ", 4), repeated(" 22/ ", 6)}},
      {"exactly 24 give one line", {{3, 24, 33}}, {repeated(" 33/ ", 24)}},
  };
  for (const Case& c : CASES) {
    auto store = make_month(31);
    for (const Day& d : c.days) {
      for (int i = 0; i < d.soundings; ++i) add_sounding(*store, d.day, 120000, d.value);
    }
    std::vector<std::string> expected = c.expected_value_lines;
    for (const char* line : {"  0/ ", " 0  0", "  0/ ", "  0/ ", "  0/ ", "  0/ "})
      expected.push_back(repeated(line, 24));
    EXPECT_EQ(lines_of(table_of(*store)), expected) << c.what;
  }
}

// 30 x 24 = 720 cells fill 30 lines, so day d stands at lines[d - 1] and the statistics begin at
// lines[30] without a separator.
TEST(CharacteristicTableTest, ThirtyDaysOf24SoundingsGiveOneLinePerDay) {
  auto store = make_month(30);
  for (int day = 1; day <= 30; ++day) {
    for (int i = 0; i < 24; ++i) add_sounding(*store, day, 120000, static_cast<std::int16_t>(day));
  }
  const std::vector<std::string> lines = lines_of(table_of(*store));
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(lines[0], repeated("  1/ ", 24));
  EXPECT_EQ(lines[9], repeated(" 10/ ", 24));
  EXPECT_EQ(lines[29], repeated(" 30/ ", 24));
  EXPECT_EQ(lines[30], ZERO_STATISTIC_LINE);
}

// The 12 lies in a slot past the day's count and the 31 on a day the month lacks. Neither may
// leave even a blank cell, so day 30's value directly follows day 1's.
TEST(CharacteristicTableTest, OnlyTheMonthsDaysAndFilledSlotsArePrinted) {
  auto store = make_month(30);
  add_sounding(*store, 1, 120000, 11);
  store->values[FIXTURE_CHARACTERISTIC][1][2] = 12;  // beyond the day's count
  add_sounding(*store, 30, 120000, 30);
  add_sounding(*store, 31, 120000, 31);  // after the month's end
  const std::vector<std::string> lines = lines_of(table_of(*store));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], " 11/  30/ ");
}

}  // namespace
}  // namespace ionomonth
