// The listing file: the hourly choice as slot numbers, one line per day, then the number of soundings per day.
#pragma once

#include <string>

#include "stats/hourly_choice.h"
#include "store/month_store.h"

namespace ionomonth {

// Appends the title line and, for each of the 31 days (whatever the month's length), an empty line and the line of
// the day's 24 chosen slots, "(/,2X,24I3)" (74 columns): 63 lines in all. A slot of three digits fills its field.
void write_hourly_ionogram_listing(const HourlyIonogram& hourly_ionogram, std::string& listing);

// Appends the line " measurements/day", one 124-column line of the counts of all 31 days (whatever the month's
// length) and two empty lines.
void write_listing_counts(const MonthStore& store, std::string& listing);

}  // namespace ionomonth
