// The time of every sounding stored for the month, in storage order (day by day, slot by slot), twenty to a line.
//
// Each time is an "(I6)" cell of its hhmmss number without leading zeros (00:30:00 prints as "  3000"); lines are
// "(20A6)", 120 characters, and break only after every 20th sounding of the month, so the n-th time belongs to the
// n-th value cell of every characteristic table. The last line holds 6 characters per remaining time; a month with
// no stored sounding gives no line. There is no heading and no day mark.
#pragma once

#include <string>

#include "store/month_store.h"

namespace ionomonth {

// Appends the table for days 1..days_in_month and slots 1..measurements_per_day[d].
//
// Expects days_in_month <= MAX_DAYS and measurements_per_day[d] <= MAX_IONOGRAMS_PER_DAY.
void write_sounding_time_table(const MonthStore& store, std::string& report);

}  // namespace ionomonth
