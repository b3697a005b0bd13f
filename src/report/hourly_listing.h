// The choice of the sounding that supplies each day's value for each full hour, and the listing of that choice and of
// the number of soundings per day.
//
// Hour columns run 1..24: hours 1..23 are 01:00..23:00 and hour 24 is 00:00 at the start of the day. The window of
// hour h is minutes 55..59 of the hour before and minutes 0..5 of hour h, seconds ignored (12:05:59 is 5 minutes from
// 12:00). A sounding from 23:55 on is filed under the next day, so it serves that day's hour 24.
#pragma once

#include <string>

#include "store/month_store.h"

namespace ionomonth {

// Rewrites store.hourly_ionogram for all 31 days: entry [d][h] becomes the slot of the sounding of day d nearest to
// hour h in whole minutes within its window, the later slot on a tie, or 0 when no sounding of that day lies in the
// window. Only days 1..days_in_month and slots 1..measurements_per_day[d] are looked at; days after the month's end
// are left with zeros.
//
// Expects days_in_month <= MAX_DAYS, measurements_per_day[d] <= MAX_IONOGRAMS_PER_DAY and every stored time to have
// hours 0..23 and minutes 0..59, as the ionogram loop stores them.
void choose_hourly_ionograms(MonthStore& store) noexcept;

// Makes the choice above, then appends the title line and, for each of the 31 days, an empty line and the line of the
// day's 24 chosen slots (74 columns): 63 lines in all.
void write_hourly_ionogram_listing(MonthStore& store, std::string& listing);

// Appends the line " measurements/day", one 124-column line of the counts of all 31 days (whatever the month's
// length) and two empty lines.
void write_listing_counts(const MonthStore& store, std::string& listing);

}  // namespace ionomonth
