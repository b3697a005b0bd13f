// Every stored sounding of the month as a CSV file, for those who want the raw soundings and not only the hourly
// values: one row per sounding, in the order of the month store (day by day, and within a day slot by slot).
//
//   date,slot,time,hourly,foF2,foF2_letter,foF1,foF1_letter,...,h'Es,h'Es_letter,
//   foF2_qualifying,foF2_descriptive,...,h'Es_qualifying,h'Es_descriptive
//
// A header row, then one row per stored sounding:
//   date    the day the sounding is filed under, YYYY-MM-DD
//   slot    its slot among the soundings filed under that day (the listing's number)
//   time    its own date and time in UTC, ISO 8601 (YYYY-MM-DDThh:mm:ssZ, append_sounding_datetime). A sounding
//           from 23:55 on is filed under the next day and keeps the date it was taken on: 23:57 filed under
//           1996-03-01 is 1996-02-29T23:57:00Z
//   hourly  the hour 0..23 UT whose hourly value the sounding supplies (the report's hour column 24 is 0), empty
//           when it supplies none
// Each characteristic then has its value and letter columns as in the hourly CSV (append_value_columns): the value
// in physical units and "/" beside a flagged value, both empty where the value does not enter the statistics; last,
// each characteristic's qualifying and descriptive letters from an SAO 4 record (append_letter_columns). Lines end in
// a line feed; only a letter that is a comma or a double quote is ever quoted.
#pragma once

#include <string>

#include "report/export_fields.h"
#include "stats/hourly_choice.h"
#include "store/month_store.h"

namespace ionomonth {

// Appends the header row and one row for each sounding stored under days 1..store.days_in_month of `month`, with
// the hour that `hourly_ionogram` chose it for. Expects days_in_month <= MAX_DAYS.
void write_soundings_csv(const MonthStore& store, const HourlyIonogram& hourly_ionogram, CalendarMonth month,
                         std::string& csv);

}  // namespace ionomonth
