// The choice of the sounding that supplies each day's value for each full hour: the step between the month gathered
// and everything computed or written from it. The statistics, the listing and the hourly CSV all read this one
// choice.
//
// Hour columns run 1..24: hours 1..23 are 01:00..23:00 and hour 24 is 00:00 at the start of the day. A sounding
// serves the hour in whose window it lies (store/sounding_time.h: five whole minutes either side, seconds dropped);
// one from 23:55 on is filed under the next day, so it serves that day's hour 24.
#pragma once

#include <cstdint>

#include "store/month_store.h"
#include "store/one_based.h"

namespace ionomonth {

// hourly_ionogram[d][h]: the slot (1..MAX_IONOGRAMS_PER_DAY) of day d's sounding that supplies the value of hour
// column h, or 0 when no sounding of that day lies in the hour's window.
using HourlyIonogram = OneBased<OneBased<std::int16_t, HOURS_PER_DAY>, MAX_DAYS>;

// The choice for all 31 days: entry [d][h] is the sounding of day d nearest to hour h in whole minutes within its
// window, the later slot on a tie. Only days 1..days_in_month and slots 1..measurements_per_day[d] are looked at; days
// after the month's end have only zeros.
//
// Expects days_in_month <= MAX_DAYS, measurements_per_day[d] <= MAX_IONOGRAMS_PER_DAY and every stored time to have
// hours 0..23 and minutes 0..59, as the ionogram loop stores them.
[[nodiscard]] HourlyIonogram choose_hourly_ionograms(const MonthStore& store) noexcept;

}  // namespace ionomonth
