// Conversion of a year and a day of the year into the month, the day of the month and the length of that month.
#pragma once

#include <array>
#include <cstdint>

namespace ionomonth {

// Day of the year, in a common year, of the first day after month m (index m = 1..12; 0 unused).
inline constexpr std::array<std::int16_t, 13> MONTH_END_NEXT_DAY = {0,   32,  60,  91,  121, 152, 182,
                                                                     213, 244, 274, 305, 335, 366};
// Days of month m in a common year (index m = 1..12; 0 unused).
inline constexpr std::array<std::int16_t, 13> MONTH_LENGTHS = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct CalendarDate {
  std::int16_t month;
  std::int16_t day_of_month;
  std::int16_t month_length;
};

// Every year divisible by 4 is a leap year, century years included (1900 is one). A day of the year below 1 gives
// month 1 and that same day (0 or negative). A day past the end of the year gives month 12 and a day of month above
// 31, so that a caller that skips days above 31 skips it.
[[nodiscard]] CalendarDate day_of_year_to_date(std::int16_t year, std::int16_t day_of_year) noexcept;

}  // namespace ionomonth
