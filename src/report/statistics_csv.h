// The month's hourly statistics as a tidy CSV file, for pandas, R or a spreadsheet: one row per characteristic and
// hour of the day.
//
//   characteristic,code,unit,hour,count,median,upper_quartile,lower_quartile,quartile_range,upper_decile,
//   lower_decile,flagged,median_qualifying,median_descriptive                        (the header, one line)
//
// A header row, then 14 x 24 rows: the characteristics in catalogue order and, within each, the hours 0..23 UT
// (hour 0 is the report's hour column 24). `characteristic` is the plain name (foF2), `code` the two digits with
// their leading zero (00), `unit` MHz, km or empty (M3000F2). `count` is the number of days used. The six
// statistics are in physical units (the stored integer over the scale factor, with as many decimals as the factor
// has zeros: 5.3, 3.12, 250). A statistic that too few values allow is an empty cell, where the report prints 0: the
// median needs 1 value, the quartiles and the quartile range 3, the deciles 10. `flagged` is true on every row of a
// characteristic of which any value used for any hour carries the "/" letter, false otherwise. `median_qualifying`
// and `median_descriptive` are the median's letters (the letter that more than half of the values used carry, see
// hourly_statistics.h), empty where it has none. Lines end in a line feed; only a median letter that is a comma or a
// double quote is ever quoted, as the CSV files of soundings quote it.
#pragma once

#include <string>
#include <string_view>

#include "stats/month_statistics.h"

namespace ionomonth {

inline constexpr std::string_view STATISTICS_CSV_HEADER =
    "characteristic,code,unit,hour,count,median,upper_quartile,lower_quartile,quartile_range,upper_decile,"
    "lower_decile,flagged,median_qualifying,median_descriptive";

// Appends the header row and the 336 rows of `statistics`.
void write_statistics_csv(const MonthStatistics& statistics, std::string& csv);

}  // namespace ionomonth
