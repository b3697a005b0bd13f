// The calendar of the records: the leap-year rule, the lengths and names of the months, the day before a day, and the
// conversion of a year and a day of the year into the month, the day of the month and the length of that month.
#pragma once

#include <cstdint>
#include <string_view>

#include "store/one_based.h"

namespace ionomonth {

// Days of month m (1..12) in a common year.
inline constexpr OneBased<std::int16_t, 12> MONTH_LENGTHS = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Day of the year, in a common year, of the first day after month m (1..12): 32 after January, 366 after December.
inline constexpr OneBased<std::int16_t, 12> MONTH_END_NEXT_DAY = [] {
  OneBased<std::int16_t, 12> next_day{};
  int day = 1;
  for (int month = 1; month <= 12; ++month) {
    day += MONTH_LENGTHS[month];
    next_day[month] = static_cast<std::int16_t>(day);
  }
  return next_day;
}();

// The English name of month `month` (1..12), as the console and the plot show it: "January"; empty for any other
// number.
[[nodiscard]] constexpr std::string_view month_name(int month) noexcept {
  constexpr OneBased<std::string_view, 12> NAMES = {"",        "January",  "February", "March",  "April",
                                                    "May",     "June",     "July",     "August", "September",
                                                    "October", "November", "December"};
  return month >= 1 && month <= 12 ? NAMES[month] : std::string_view();
}

// The Gregorian rule: a year divisible by 4 is a leap year, but one divisible by 100 only when it is divisible by 400
// too (1900 and 2100 are common years, 2000 a leap year). The two-digit years of the older records (1950 to 2065,
// their hex digits included) meet no century year but 2000, so their dates are those of "every fourth year" as well;
// the four-digit years of SAO 4 prefaces and of --month reach 1900 and 2100.
[[nodiscard]] constexpr bool is_leap_year(int year) noexcept {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The number of days of month `month` (1..12) of `year`.
[[nodiscard]] constexpr int month_length(int year, int month) noexcept {
  return MONTH_LENGTHS[month] + (month == 2 && is_leap_year(year) ? 1 : 0);
}

// A day of the calendar, by its year, month 1..12 and day of the month.
struct CalendarDay {
  int year;
  int month;
  int day;
};

// The day before `day`, a day 1..month_length of its month: the day before the 1st is the last day of the month
// before, by month_length, and the day before 1 January is 31 December of the year before.
[[nodiscard]] constexpr CalendarDay day_before(CalendarDay day) noexcept {
  if (day.day > 1) return {day.year, day.month, day.day - 1};
  if (day.month == 1) return {day.year - 1, 12, 31};
  return {day.year, day.month - 1, month_length(day.year, day.month - 1)};
}

struct CalendarDate {
  std::int16_t month;
  std::int16_t day_of_month;
  std::int16_t month_length;
};

// The month, the day of the month and the length of that month of day `day_of_year` of `year`, leap years by
// is_leap_year. A day of the year below 1 gives month 1 and that same day (0 or negative). A day past the end of the
// year gives month 12 and a day of month above 31, so that a caller that skips days above 31 skips it.
[[nodiscard]] CalendarDate day_of_year_to_date(std::int16_t year, std::int16_t day_of_year) noexcept;

}  // namespace ionomonth
