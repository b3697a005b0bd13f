/*
 * Words the closing line of a month in a pass over several months, one function for a month passed
 * by and one for a month written. Both begin with the month's name, made from the same placeholder
 * pattern.
 */
#include "driver/each_month.h"

#include <cstdio>

#include "outputs/month_patterns.h"
#include "store/calendar.h"

namespace ionomonth {

std::string evening_not_written(MonthChoice month) {
  // Going back from day 1 lets the calendar settle the month's length and the turn of the year:
  // from 1996-03-01 it gives 1996-02-29.
  const CalendarDay before = day_before({month.year, month.month, 1});
  char evening[32];
  std::snprintf(evening, sizeof evening, "%04d-%02d-%02d", before.year, before.month, before.day);
  return month_file_name(MONTH_PLACEHOLDER, month.year, month.month) + ": only the evening of " + evening +
         " from 23:55; not written";
}

std::string month_written(MonthChoice month, int soundings, const std::string& report_name) {
  return month_file_name(MONTH_PLACEHOLDER, month.year, month.month) + ": " + std::to_string(soundings) +
         (soundings == 1 ? " sounding in " : " soundings in ") + report_name;
}

}  // namespace ionomonth
