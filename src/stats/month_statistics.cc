/*
 * Runs the hourly statistics once for each characteristic and gathers the tables in one result.
 */
#include "stats/month_statistics.h"

namespace ionomonth {

MonthStatistics compute_month_statistics(const MonthStore& store, const HourlyIonogram& hourly_ionogram,
                                         const ExcludedLetters& excluded) noexcept {
  MonthStatistics statistics;
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    // Each pass gets the same left_out, value-initialised above and not reset between
    // characteristics.
    statistics.characteristics[k] =
        compute_hourly_statistics(store, hourly_ionogram, k, excluded, &statistics.left_out);
  }
  return statistics;
}

}  // namespace ionomonth
