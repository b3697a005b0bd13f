// The month as a station publishes it: for each characteristic a table of days by hours, every hourly value with
// its URSI qualifying and descriptive letters, and under it the count, the median with its letters, and the
// quartiles of each hour. Every line is 79 columns, ended by a line feed.
//
// For each characteristic of the catalogue, in its order, two half-tables, hours 00 to 11 and then 12 to 23 UT (hour
// 00 of a day is 00:00 at the start of that day, the report's hour column 24), separated from each other and from the
// next characteristic's by one empty line. A half-table:
//
//   title   columns 1-14 the month's name and year, left-justified ("May 2024"); 17-46 the station name (30 bytes, as
//           the report's header has it); 49-57 the characteristic's name, left-justified; 60-61 its code; 64-71 its
//           unit as the report's catalogue lines give it, left-justified ("0.1 MHz"); 78-79 "UT"; blanks between
//   header  "DAY", then each hour's cell "   00H" ... "   11H", then " DAY"
//   days    one line per day of the month: the day in columns 1-3, twelve cells of six columns, a blank and the day
//           again in columns 77-79. A cell is a blank, the chosen sounding's stored value in the report's scaled unit
//           right-justified in three columns ("***" where it does not fit; 0 and values of 900 or more as they are;
//           blanks where the sounding has no value, NO_VALUE), its qualifying letter and its descriptive letter (a
//           blank for no letter, is_letter); six blanks where no sounding was chosen
//   CNT     the hour's count, in the value columns of its cell, its letter columns blank
//   MED     the median with its letters (hourly_statistics.h)
//    UQ     the upper quartile, its letter columns blank
//    LQ     the lower quartile, likewise
// A statistic's cell is blank where too few values allow it (a median needs one, a quartile three); the label stands
// in columns 1-3 and again in 77-79, as the day does.
#pragma once

#include <string>
#include <string_view>

#include "stats/hourly_choice.h"
#include "stats/month_statistics.h"
#include "store/month_store.h"

namespace ionomonth {

// What the title lines show besides the characteristic.
struct TabulationTitle {
  std::string_view station_name;  // as the report's header shows it
  int year;                       // four digits; 0 with the month when no record was gathered
  int month;                      // 1..12; 0 when no record was gathered, and then the month and year are blank
};

// Appends the tabulation of every characteristic of the month, from the values of the soundings that
// `hourly_ionogram` chose and the month's `statistics`. Expects store.days_in_month <= MAX_DAYS.
void write_tabulation(const MonthStore& store, const HourlyIonogram& hourly_ionogram, const MonthStatistics& statistics,
                      const TabulationTitle& title, std::string& out);

}  // namespace ionomonth
