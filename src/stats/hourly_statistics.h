// Monthly statistics of one characteristic for each of the 24 hour columns: how many days gave a usable hourly value,
// the median, quartiles, quartile range and deciles of those values, the median's qualifying and descriptive letters,
// and whether any of them carries the "/" letter.
//
// The value of day d for hour column h is the characteristic's value at the slot that the hourly choice
// (stats/hourly_choice.h) names for that day and hour (0 there means the day gives nothing). Every statistic is a
// 16-bit integer in the characteristic's scaled unit; a mean of two values is halved toward zero (55 and 56 give 55,
// -55 and -56 give -55), nothing is rounded.
#pragma once

#include <cstdint>

#include "stats/excluded_letters.h"
#include "stats/hourly_choice.h"
#include "store/month_store.h"
#include "store/one_based.h"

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
  // The median's letters: the qualifying letter that more than half of the values used carry, and likewise the
  // descriptive letter (exactly half gives none); a blank where none does. Only letters count (is_letter,
  // store/letters.h): a "/" or a blank of a record is none. The quartiles and deciles carry no letters.
  char median_qualifying = ' ';
  char median_descriptive = ' ';
};

// Whether the row's count allowed each statistic: a statistic that was not computed is no value, whatever its 0.
[[nodiscard]] constexpr bool median_computed(const HourlyStatisticsRow& row) noexcept {
  return row.count >= MEDIAN_MINIMUM_COUNT;
}
// The quartiles and quartile_range.
[[nodiscard]] constexpr bool quartiles_computed(const HourlyStatisticsRow& row) noexcept {
  return row.count >= QUARTILE_MINIMUM_COUNT;
}
[[nodiscard]] constexpr bool deciles_computed(const HourlyStatisticsRow& row) noexcept {
  return row.count >= DECILE_MINIMUM_COUNT;
}

// The hourly table of one characteristic and its flag.
struct HourlyStatistics {
  // hours[h] for hour column h = 1..24 (hour 24 is 00:00 at the start of the day).
  OneBased<HourlyStatisticsRow, HOURS_PER_DAY> hours{};
  // True when no value used for any hour carries the letter "/"; the report's statistic cells show it.
  bool slash_free = true;
};

// 1-based positions in the ascending list of n values whose two entries are averaged for each quartile; where the
// two positions are equal the quartile is that single entry.
struct QuartilePositions {
  std::int8_t lower_first;
  std::int8_t lower_second;
  std::int8_t upper_first;
  std::int8_t upper_second;
};

// Row n for a count n = 3..31; rows 1 and 2 are unused. Mostly the middles of the lower and the upper half of the list
// (the overall middle left out when n is odd), but n = 3 averages neighbours for both quartiles and n = 10 takes
// positions 8 and 9 for the upper quartile: the table is what the report has always used, not the rule.
extern const OneBased<QuartilePositions, MAX_DAYS> QUARTILE_POSITIONS;

// The statistics of characteristic `k` (1..CHARACTERISTIC_COUNT) from the values and letters the store holds for it
// at the slots of `hourly_ionogram`, over days 1..store.days_in_month. A value is used iff it enters the statistics
// (enters_statistics, store/catalogue.h) and neither its qualifying nor its descriptive letter is one of `excluded`;
// each value left out by its letters is counted in `left_out`, when given, under each excluded letter it carries.
// The hourly choice stays as it is: a sounding whose value is left out still serves its hour, and gives nothing.
// slash_free is false iff any used value of any hour has the letter "/"; an unused value never touches it. An hour
// with no used value has 0 in every column and blank median letters.
//
// Expects store.days_in_month <= MAX_DAYS and every nonzero hourly_ionogram entry of those days to name a slot
// 1..MAX_IONOGRAMS_PER_DAY, as the hourly choice leaves them.
[[nodiscard]] HourlyStatistics compute_hourly_statistics(const MonthStore& store, const HourlyIonogram& hourly_ionogram,
                                                         int k, const ExcludedLetters& excluded = {},
                                                         LettersLeftOut* left_out = nullptr) noexcept;

}  // namespace ionomonth
