// The hourly values of the month with their provenance, as a CSV file: for every day and hour of the day, which
// sounding supplied the hourly value, and each characteristic's value from it.
//
//   date,hour,slot,time,offset_minutes,foF2,foF2_letter,foF1,foF1_letter,...,h'Es,h'Es_letter,datetime,
//   foF2_qualifying,foF2_descriptive,...,h'Es_qualifying,h'Es_descriptive
//
// A header row, then one row per day of the month (date YYYY-MM-DD) and hour 0..23 UT, day by day. Hour 0 of a date
// is the report's hour column 24 of that day, which the sounding from 23:55 of the day before may serve.
//   slot            the chosen sounding's slot among the soundings filed under the day (the listing's number)
//   time            its clock time, hh:mm:ss
//   offset_minutes  the whole minutes from the full hour to the sounding, seconds dropped as the choice drops them:
//                   negative before the hour, positive after it, without a sign (23:57 serving hour 0 of the next
//                   day is -3, 12:04 serving hour 12 is 4, 12:05:59 is 5)
// slot, time and offset_minutes are empty where no sounding was chosen. Each characteristic then has two columns:
// its value in physical units (as in the statistics CSV: 5.3, 3.12, 250) and its letter, "/" for a flagged value
// or empty. Both are empty where no sounding was chosen and where the value does not enter the statistics (0, or
// at or above VALUE_LIMIT, which includes a characteristic not available): so a "/" in a letter column is exactly a
// value that marks the characteristic as flagged. Then:
//   datetime        the chosen sounding's own date and time in UTC, ISO 8601 (YYYY-MM-DDThh:mm:ssZ), as the
//                   soundings CSV's time (append_sounding_datetime): 23:57 serving hour 0 of 1996-03-01 is
//                   1996-02-29T23:57:00Z; empty where no sounding was chosen
// Last, each characteristic's qualifying and descriptive letters from the chosen sounding's SAO 4 record
// (append_letter_columns), empty where there are none. Lines end in a line feed; only a letter that is a comma or a
// double quote is ever quoted.
#pragma once

#include <string>

#include "report/export_fields.h"
#include "stats/hourly_choice.h"
#include "store/month_store.h"

namespace ionomonth {

// Appends the header row and 24 rows for each of days 1..store.days_in_month, from the soundings that
// `hourly_ionogram` chose. Expects days_in_month <= MAX_DAYS.
void write_hourly_csv(const MonthStore& store, const HourlyIonogram& hourly_ionogram, CalendarMonth month,
                      std::string& csv);

}  // namespace ionomonth
