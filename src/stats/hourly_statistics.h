// Monthly statistics of one characteristic for each of the 24 hour columns: how many days gave a usable hourly value,
// and the median, quartiles, quartile range and deciles of those values.
//
// The value of day d for hour column h is the characteristic's value at the slot that hourly_ionogram names for that
// day and hour (0 there means the day gives nothing). Every statistic is a 16-bit integer in the characteristic's
// scaled unit; a mean of two values is halved toward zero (55 and 56 give 55, -55 and -56 give -55), nothing is
// rounded.
#pragma once

#include <array>
#include <cstdint>

#include "store/month_store.h"

namespace ionomonth {

// The least number of values from which each statistic is computed.
inline constexpr int MEDIAN_MINIMUM_COUNT = 1;
inline constexpr int QUARTILE_MINIMUM_COUNT = 3;  // the quartiles and quartile_range
inline constexpr int DECILE_MINIMUM_COUNT = 10;

// One hour column. A statistic that too few values allow stays 0: the median needs 1 value, the quartiles and
// quartile_range 3, the deciles 10.
struct HourlyStatisticsRow {
  std::int16_t median = 0;
  std::int16_t count = 0;  // number of days whose value was used, 0..31
  std::int16_t upper_quartile = 0;
  std::int16_t lower_quartile = 0;
  std::int16_t upper_decile = 0;
  std::int16_t lower_decile = 0;
  std::int16_t quartile_range = 0;  // upper_quartile - lower_quartile
};

struct HourlyStatistics {
  // hours[h] for hour column h = 1..24 (hour 24 is 00:00 at the start of the day); element 0 is unused.
  std::array<HourlyStatisticsRow, HOURS_PER_DAY + 1> hours{};
};

// 1-based positions in the ascending list of n values whose two entries are averaged for each quartile; where the
// two positions are equal the quartile is that single entry.
struct QuartilePositions {
  std::int8_t lower_first;
  std::int8_t lower_second;
  std::int8_t upper_first;
  std::int8_t upper_second;
};

// Row n for a count n = 3..31; rows 0..2 are unused. Mostly the middles of the lower and the upper half of the list
// (the overall middle left out when n is odd), but n = 3 averages neighbours for both quartiles and n = 10 takes
// positions 8 and 9 for the upper quartile: the table is what the report has always used, not the rule.
extern const std::array<QuartilePositions, MAX_DAYS + 1> QUARTILE_POSITIONS;

// Sorts positions 1..n (n = 0..31) of `hour_values` into ascending order of their signed values; position 0 and
// positions after n are left as they are.
void sort_ascending(std::array<std::int16_t, MAX_DAYS + 1>& hour_values, int n) noexcept;

// Overwrites every row of `statistics` from the hourly values of days 1..store.days_in_month. A value v is used iff
// v < limit and v != 0 (so NO_VALUE never is with the report's limit of 900). `slash_free` is set to 1, then to 0 if
// any used value of any hour has the letter "/"; an unused value never touches it.
//
// Expects store.days_in_month <= MAX_DAYS and every nonzero hourly_ionogram entry of those days to name a slot
// 1..MAX_IONOGRAMS_PER_DAY, as the hourly choice leaves them.
void compute_hourly_statistics(const MonthStore& store, const DaySlotGrid<std::int16_t>& values,
                               const DaySlotGrid<char>& letters, std::int16_t& slash_free, std::int16_t limit,
                               HourlyStatistics& statistics) noexcept;

}  // namespace ionomonth
