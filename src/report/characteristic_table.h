// The table of one characteristic in the report: every value the month store holds for it, sounding by sounding and
// day by day, then six lines of the 24 hourly statistics.
//
// Every line is "(24A5)": five-character cells side by side. The value cells run on across days and a line breaks
// only after every 24th cell of the month, so the table has (number of stored soundings) / 24, rounded up, value
// lines, the last one 5 characters per cell, and then always the six statistics lines:
//   median, count with quartile range, upper quartile, lower quartile, upper decile, lower decile.
// Cells (output contract, read by position):
//   value cell      "(I3,2A1)"  the value, "/", the value's letter ("/" or a blank)
//   empty cell      five blanks, for a stored 0 or a value above VALUE_LIMIT (NO_VALUE among them): the table's own
//                   rule, which prints the value at the limit that the statistics leave out
//   statistic cell  "(I3,2A1)"  the statistic, "/", then a blank when slash_free or "/" when not
//   count cell      "(I2,I3)"   count, quartile_range
#pragma once

#include <string>

#include "stats/hourly_statistics.h"
#include "store/month_store.h"

namespace ionomonth {

// Appends the table of characteristic `k` (1..CHARACTERISTIC_COUNT): the values the store holds for it on days
// 1..days_in_month in slots 1..measurements_per_day[d], then `statistics`, which compute_hourly_statistics gave for
// the same characteristic.
//
// Expects days_in_month <= MAX_DAYS and measurements_per_day[d] <= MAX_IONOGRAMS_PER_DAY.
void write_characteristic_table(const MonthStore& store, int k, const HourlyStatistics& statistics,
                                std::string& report);

}  // namespace ionomonth
