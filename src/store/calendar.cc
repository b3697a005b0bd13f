/*
 * Finds a date by stepping through the common-year month ends, each moved one day later in a leap
 * year.
 */
#include "store/calendar.h"

namespace ionomonth {

CalendarDate day_of_year_to_date(std::int16_t year, std::int16_t day_of_year) noexcept {
  const int leap = is_leap_year(year) ? 1 : 0;
  if (day_of_year < 32) return {1, day_of_year, MONTH_LENGTHS[1]};
  int month = 2;
  while (month < 12 && day_of_year >= MONTH_END_NEXT_DAY[month] + leap) ++month;
  // February's start needs no leap shift, since the extra day falls at its end.
  if (month == 2) {
    return {2, static_cast<std::int16_t>(day_of_year - MONTH_END_NEXT_DAY[1] + 1),
            static_cast<std::int16_t>(month_length(year, 2))};
  }
  return {static_cast<std::int16_t>(month),
          static_cast<std::int16_t>(day_of_year - MONTH_END_NEXT_DAY[month - 1] - leap + 1),
          static_cast<std::int16_t>(month_length(year, month))};
}

}  // namespace ionomonth
