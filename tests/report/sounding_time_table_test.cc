/*
 * Checks the text of the time table written from a month of soundings. A test files soundings into
 * a month store, has the table written into an empty string and compares the whole text, so
 * padding and line breaks count too. Soundings come out by day and slot, and the count that breaks
 * the lines runs on from day to day.
 */
#include "report/sounding_time_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/month_fixture.h"

namespace ionomonth {
namespace {

std::string time_table_of(const MonthStore& store) {
  std::string report;
  write_sounding_time_table(store, report);
  return report;
}

TEST(SoundingTimeTableTest, TimesAreSixColumnsWithoutLeadingZeros) {
  auto store = make_month(31);
  // Blanks pad a time to six columns, so 0 becomes five blanks and a 0; a six-digit time touches
  // the one before it.
  for (const std::int32_t hhmmss : {0, 3000, 10000, 123456}) add_sounding(*store, 1, hhmmss);
  EXPECT_EQ(time_table_of(*store), "     0  3000 10000123456\n");
}

TEST(SoundingTimeTableTest, LinesBreakAfterEvery20thSoundingOfTheMonth) {
  struct Case {
    const char* what;
    int day_one;  // soundings filed under day 1, at 10:00:01, 10:00:02, ...
    int day_two;  // then under day 2, at 20:00:01, 20:00:02, ...
    std::string expected;
  };
  const Case CASES[] = {
      {"none", 0, 0, ""},
      {"twenty give one full line", 20, 0,
       "100001100002100003100004100005100006100007100008100009100010100011100012100013100014100015100016100017100018"
       "100019100020\n"},
      {"twenty-one give a full line and one cell", 21, 0,
       "100001100002100003100004100005100006100007100008100009100010100011100012100013100014100015100016100017100018"
       "100019100020\n100021\n"},
      {"days run on within a line", 15, 6,
       "100001100002100003100004100005100006100007100008100009100010100011100012100013100014100015200001200002200003"
       "200004200005\n200006\n"},
  };
  for (const Case& c : CASES) {
    auto store = make_month(31);
    for (int i = 1; i <= c.day_one; ++i) add_sounding(*store, 1, 100000 + i);
    // With 15 and 6 soundings the line is full after 200005, the fifth of day 2, and 200006 starts
    // the next.
    for (int i = 1; i <= c.day_two; ++i) add_sounding(*store, 2, 200000 + i);
    EXPECT_EQ(time_table_of(*store), c.expected) << c.what;
  }
}

TEST(SoundingTimeTableTest, OnlyTheMonthsDaysAndFilledSlotsArePrinted) {
  auto store = make_month(30);
  add_sounding(*store, 1, 235500);
  // Written straight into the array, so the day's count stays 1 and the table must stop before
  // this slot.
  store->sounding_time[1][2] = 120000;  // beyond the day's count
  add_sounding(*store, 30, 1500);
  add_sounding(*store, 31, 120000);  // after the month's end
  EXPECT_EQ(time_table_of(*store), "235500  1500\n");
}

}  // namespace
}  // namespace ionomonth
