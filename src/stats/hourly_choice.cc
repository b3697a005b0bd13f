#include "stats/hourly_choice.h"

#include <optional>

#include "store/sounding_time.h"

namespace ionomonth {

HourlyIonogram choose_hourly_ionograms(const MonthStore& store) noexcept {
  HourlyIonogram hourly_ionogram{};
  // The whole minutes between each chosen sounding and its hour.
  std::array<std::array<std::int16_t, HOURS_PER_DAY + 1>, MAX_DAYS + 1> distance{};
  for (int day = 1; day <= store.days_in_month; ++day) {
    const auto d = static_cast<std::size_t>(day);
    for (int slot = 1; slot <= store.measurements_per_day[d]; ++slot) {
      const std::optional<NearestHour> nearest =
          window_hour(unpack_hhmmss(store.sounding_time[d][static_cast<std::size_t>(slot)]));
      if (!nearest) continue;
      const auto h = static_cast<std::size_t>(hour_column_of(nearest->hour));
      // An equal distance replaces the earlier choice: the later slot wins a tie.
      if (hourly_ionogram[d][h] == 0 || nearest->distance() <= distance[d][h]) {
        hourly_ionogram[d][h] = static_cast<std::int16_t>(slot);
        distance[d][h] = static_cast<std::int16_t>(nearest->distance());
      }
    }
  }
  return hourly_ionogram;
}

}  // namespace ionomonth
