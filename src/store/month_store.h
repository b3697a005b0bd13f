// One month of soundings held in memory: for each day of the month and each sounding of that day (its slot, in order
// of arrival), the sounding's time and, for every characteristic, the scaled value and a one-character letter.
//
// Days, slots, hours and characteristics are counted from 1, as the report and the records count them; element 0 of
// every index is unused. The store has a fixed size and never allocates.
#pragma once

#include <array>
#include <cstdint>

#include "store/catalogue.h"

namespace ionomonth {

inline constexpr int MAX_DAYS = 31;
// A station sounding every 5 minutes files 288 soundings under a day: 00:00 to 23:50 and the previous day's 23:55.
inline constexpr int MAX_IONOGRAMS_PER_DAY = 288;
inline constexpr int HOURS_PER_DAY = 24;

template <typename T>
using DaySlotGrid = std::array<std::array<T, MAX_IONOGRAMS_PER_DAY + 1>, MAX_DAYS + 1>;

struct MonthStore {
  // Number of filled slots of each day; slots 1..measurements_per_day[d] hold day d's soundings in input order.
  std::array<std::int16_t, MAX_DAYS + 1> measurements_per_day{};
  // Time of each sounding as hours x 10000 + minutes x 100 + seconds (store/sounding_time.h).
  DaySlotGrid<std::int32_t> sounding_time{};
  // values[k][d][s]: characteristic k in the unit of its label; NO_VALUE where nothing is stored.
  std::array<DaySlotGrid<std::int16_t>, CHARACTERISTIC_COUNT + 1> values{};
  // letters[k][d][s]: "/" for a flagged value, a blank otherwise; the character of code 0 where nothing is stored.
  std::array<DaySlotGrid<char>, CHARACTERISTIC_COUNT + 1> letters{};
  // Length of the month gathered, 0 while no record has been accepted.
  std::int16_t days_in_month = 0;
};

// Puts a zeroed store into its empty state: every sounding time 0 and every value NO_VALUE. Counts, letters and
// days_in_month are left as they are (zero in a new store).
void initialise_month_store(MonthStore& store) noexcept;

}  // namespace ionomonth
