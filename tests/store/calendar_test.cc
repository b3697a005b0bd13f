/*
 * Checks the calendar functions against tables of worked dates: day of the year to date, month
 * lengths and names, the day before a date, and the table of month ends. Each test walks its own
 * table with EXPECT macros, so a wrong row is named in the message and the rows after it still
 * run. The tests share no state and need no order.
 */
#include "store/calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace ionomonth {
namespace {

TEST(CalendarTest, DayOfYearToDate) {
  struct Case {
    std::int16_t year, day_of_year, month, day_of_month, month_length;
  };
  // The century years pin the full leap rule: day 60 is 29 February in 1600 and 2000 but 1 March
  // in 1800, 1900 and 2100. Days out of range are carried through, not refused: day 0 gives 0
  // January and day 366 of 2100 gives 32 December, so a caller has to check the range itself.
  const Case CASES[] = {
      {1997, 1, 1, 1, 31},     {1997, 31, 1, 31, 31},   {1997, 32, 2, 1, 28},    {1997, 59, 2, 28, 28},
      {1997, 60, 3, 1, 31},    {1996, 59, 2, 28, 29},   {1996, 60, 2, 29, 29},   {1996, 61, 3, 1, 31},
      {1900, 60, 3, 1, 31},    {1997, 365, 12, 31, 31}, {1996, 366, 12, 31, 31}, {1997, 120, 4, 30, 30},
      {1997, 121, 5, 1, 31},   {1996, 121, 4, 30, 30},  {2024, 244, 8, 31, 31},  {1997, 0, 1, 0, 31},
      {1900, 59, 2, 28, 28},   {2000, 60, 2, 29, 29},   {2100, 60, 3, 1, 31},    {2000, 366, 12, 31, 31},
      {2100, 365, 12, 31, 31}, {2100, 366, 12, 32, 31}, {1600, 60, 2, 29, 29},   {1800, 60, 3, 1, 31},
  };
  for (const Case& c : CASES) {
    const CalendarDate date = day_of_year_to_date(c.year, c.day_of_year);
    EXPECT_EQ(date.month, c.month) << c.year << " day " << c.day_of_year;
    EXPECT_EQ(date.day_of_month, c.day_of_month) << c.year << " day " << c.day_of_year;
    EXPECT_EQ(date.month_length, c.month_length) << c.year << " day " << c.day_of_year;
  }
}

TEST(CalendarTest, MonthLengthsFollowTheGregorianLeapYearRule) {
  struct Case {
    int year, month, length;
  };
  // Year 0 counts as a leap year because 400 divides it.
  const Case CASES[] = {
      {1997, 2, 28}, {1996, 2, 29},  {1900, 2, 28},  {2000, 2, 29}, {2100, 2, 28}, {1600, 2, 29},
      {2400, 2, 29}, {1800, 2, 28},  {0, 2, 29},     {9999, 2, 28}, {1996, 1, 31}, {1996, 3, 31},
      {1997, 4, 30}, {1997, 12, 31}, {1996, 11, 30}, {1900, 3, 31},
  };
  for (const Case& c : CASES) {
    EXPECT_EQ(month_length(c.year, c.month), c.length) << c.year << "-" << c.month;
    if (c.month == 2) {
      EXPECT_EQ(is_leap_year(c.year), c.length == 29) << c.year;
    }
  }
  EXPECT_EQ(month_name(1), "January");
  EXPECT_EQ(month_name(9), "September");
  EXPECT_EQ(month_name(12), "December");
  EXPECT_EQ(month_name(0), "");
  EXPECT_EQ(month_name(13), "");
}

TEST(CalendarTest, TheDayBeforeTheFirstIsTheLastOfTheMonthBefore) {
  struct Case {
    CalendarDay day, before;
  };
  const Case CASES[] = {
      {{1996, 3, 1}, {1996, 2, 29}},  {{1997, 3, 1}, {1997, 2, 28}},  {{1900, 3, 1}, {1900, 2, 28}},
      {{2000, 3, 1}, {2000, 2, 29}},  {{1996, 1, 1}, {1995, 12, 31}}, {{2024, 5, 1}, {2024, 4, 30}},
      {{2024, 8, 1}, {2024, 7, 31}},  {{2024, 4, 1}, {2024, 3, 31}},  {{2024, 12, 1}, {2024, 11, 30}},
      {{2024, 6, 11}, {2024, 6, 10}}, {{1996, 2, 29}, {1996, 2, 28}}, {{2065, 12, 31}, {2065, 12, 30}},
      {{2100, 3, 1}, {2100, 2, 28}},  {{2101, 1, 1}, {2100, 12, 31}},
  };
  for (const Case& c : CASES) {
    const CalendarDay before = day_before(c.day);
    const std::string day =
        std::to_string(c.day.year) + "-" + std::to_string(c.day.month) + "-" + std::to_string(c.day.day);
    EXPECT_EQ(before.year, c.before.year) << day;
    EXPECT_EQ(before.month, c.before.month) << day;
    EXPECT_EQ(before.day, c.before.day) << day;
  }
}

TEST(CalendarTest, MonthEndsOfACommonYear) {
  // Each entry is the day of the year after the month's last day: January ends on day 31, hence
  // 32, and February on 31 + 28 = 59, hence 60. MONTH_END_NEXT_DAY is read from index 1, EXPECTED
  // from 0.
  const int EXPECTED[] = {32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(MONTH_END_NEXT_DAY[month], EXPECTED[month - 1]) << "month " << month;
  }
}

TEST(CalendarTest, DayPastTheEndOfACommonYearIsBeyondAnyMonth) {
  EXPECT_GT(day_of_year_to_date(1997, 366).day_of_month, 31);
}

}  // namespace
}  // namespace ionomonth
