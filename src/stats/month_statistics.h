// The hourly statistics of all fourteen characteristics at once, for the exports that show the whole month: the
// report computes and prints one characteristic at a time, a table or a plot of the month needs every one.
#pragma once

#include <array>
#include <cstdint>

#include "stats/hourly_statistics.h"

namespace ionomonth {

struct MonthStatistics {
  // characteristics[k] and slash_free[k] for characteristic k = 1..14; element 0 is unused.
  std::array<HourlyStatistics, CHARACTERISTIC_COUNT + 1> characteristics{};
  std::array<std::int16_t, CHARACTERISTIC_COUNT + 1> slash_free{};
};

// Fills `statistics` for every characteristic as compute_hourly_statistics does for one, with the same `limit`, so
// that the numbers are the report's. Expects the hourly choice to have been made (store.hourly_ionogram filled).
void compute_month_statistics(const MonthStore& store, std::int16_t limit, MonthStatistics& statistics) noexcept;

}  // namespace ionomonth
