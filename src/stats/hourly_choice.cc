#include "stats/hourly_choice.h"

#include <optional>

#include "store/sounding_time.h"

namespace ionomonth {

HourlyIonogram choose_hourly_ionograms(const MonthStore& store) noexcept {
  HourlyIonogram hourly_ionogram{};
  // The whole minutes between each chosen sounding and its hour, cell for cell beside the choice.
  HourlyIonogram distance{};
  for (int day = 1; day <= store.days_in_month; ++day) {
    for (int slot = 1; slot <= store.measurements_per_day[day]; ++slot) {
      const std::optional<NearestHour> nearest = window_hour(unpack_hhmmss(store.sounding_time[day][slot]));
      if (!nearest) continue;
      const int h = hour_column_of(nearest->hour);
      // An equal distance replaces the earlier choice: the later slot wins a tie.
      if (hourly_ionogram[day][h] == 0 || nearest->distance() <= distance[day][h]) {
        hourly_ionogram[day][h] = static_cast<std::int16_t>(slot);
        distance[day][h] = static_cast<std::int16_t>(nearest->distance());
      }
    }
  }
  return hourly_ionogram;
}

}  // namespace ionomonth
