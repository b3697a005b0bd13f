#include "store/month_store.h"

namespace ionomonth {

void initialise_month_store(MonthStore& store) noexcept {
  for (int day = 1; day <= MAX_DAYS; ++day) {
    for (int slot = 1; slot <= MAX_IONOGRAMS_PER_DAY; ++slot) {
      store.sounding_time[day][slot] = 0;
      for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) store.values[k][day][slot] = NO_VALUE;
    }
  }
}

}  // namespace ionomonth
