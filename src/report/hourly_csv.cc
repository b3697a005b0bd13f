/*
 * Writes one CSV row for every day and UT hour, looking up the slot that the hourly choice took
 * and reading that sounding from the month store. A row is built strictly left to right in the
 * order of the header row, with the column groups shared through the export field functions. Both
 * branches of append_row must therefore produce the same number of commas.
 */
#include "report/hourly_csv.h"

#include <cstdio>
#include <optional>

#include "report/export_fields.h"
#include "store/sounding_time.h"

namespace ionomonth {
namespace {

void append_header(std::string& csv) {
  csv += "date,hour,slot,time,offset_minutes";
  append_value_headers(csv);
  csv += ",datetime";
  append_letter_headers(csv);
  csv += '\n';
}

// ",slot,hh:mm:ss,offset" of the sounding in `slot` of `day`, which the hourly choice took, so it lies in the window
// of the hour it serves.
void append_sounding(std::string& csv, const MonthStore& store, int day, int slot) {
  const ClockTime time = unpack_hhmmss(store.sounding_time[day][slot]);
  char text[48];
  std::snprintf(text, sizeof text, ",%02d:%02d:%02d,", time.hour, time.minute, time.second);
  csv += ',' + std::to_string(slot);
  csv += text;
  csv += std::to_string(window_hour(time).value_or(NearestHour{}).offset_minutes);
}

// What every row reads.
struct HourlySource {
  // Held by reference, so the store and the choice must outlive this struct; it lives only during
  // write_hourly_csv.
  const MonthStore& store;
  const HourlyIonogram& hourly_ionogram;
  CalendarMonth month;
};

void append_row(std::string& csv, const HourlySource& source, int day, int ut_hour) {
  const MonthStore& store = source.store;
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d,%d", source.month.year, source.month.month, day, ut_hour);
  csv += date;
  // Slot 0 means that no sounding was chosen, as stored slots count from 1.
  const int slot = source.hourly_ionogram[day][hour_column_of(ut_hour)];
  if (slot == 0) {
    // Opens the empty slot, time and offset_minutes columns; the single comma after the value
    // columns opens the empty datetime.
    csv += ",,,";
    append_empty_value_columns(csv);
    csv += ',';
    append_empty_letter_columns(csv);
  } else {
    append_sounding(csv, store, day, slot);
    append_value_columns(csv, store, day, slot);
    csv += ',';
    append_sounding_datetime(csv, store, source.month, day, slot);
    append_letter_columns(csv, store, day, slot);
  }
  csv += '\n';
}

}  // namespace

void write_hourly_csv(const MonthStore& store, const HourlyIonogram& hourly_ionogram, CalendarMonth month,
                      std::string& csv) {
  append_header(csv);
  const HourlySource source{store, hourly_ionogram, month};
  for (int day = 1; day <= store.days_in_month; ++day) {
    for (int ut_hour = 0; ut_hour < HOURS_PER_DAY; ++ut_hour) append_row(csv, source, day, ut_hour);
  }
}

}  // namespace ionomonth
