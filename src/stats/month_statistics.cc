#include "stats/month_statistics.h"

namespace ionomonth {

void compute_month_statistics(const MonthStore& store, std::int16_t limit, MonthStatistics& statistics) noexcept {
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    const auto c = static_cast<std::size_t>(k);
    compute_hourly_statistics(store, store.values[c], store.letters[c], statistics.slash_free[c], limit,
                              statistics.characteristics[c]);
  }
}

}  // namespace ionomonth
