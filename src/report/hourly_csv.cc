#include "report/hourly_csv.h"

#include <cstdio>

#include "report/export_fields.h"

namespace ionomonth {
namespace {

void append_header(std::string& csv) {
  csv += "date,hour,slot,time,offset_minutes";
  append_value_headers(csv);
  csv += '\n';
}

// The minutes from the hour that a sounding at hhmmss serves: the minute part, or the minute part less 60 for a
// sounding in the last minutes of the hour before.
int offset_minutes(std::int32_t hhmmss) {
  const int minute = hhmmss / 100 % 100;
  return minute > 54 ? minute - 60 : minute;
}

// ",slot,hh:mm:ss,offset" of the sounding in `slot` of `day`.
void append_sounding(std::string& csv, const MonthStore& store, std::size_t day, std::size_t slot) {
  const std::int32_t hhmmss = store.sounding_time[day][slot];
  char time[48];
  std::snprintf(time, sizeof time, ",%02d:%02d:%02d,", hhmmss / 10000, hhmmss / 100 % 100, hhmmss % 100);
  csv += ',' + std::to_string(slot);
  csv += time;
  csv += std::to_string(offset_minutes(hhmmss));
}

void append_row(std::string& csv, const MonthStore& store, CalendarMonth month, int day, int ut_hour,
                std::int16_t limit) {
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d,%d", month.year, month.month, day, ut_hour);
  csv += date;
  const auto d = static_cast<std::size_t>(day);
  const auto slot =
      static_cast<std::size_t>(store.hourly_ionogram[d][static_cast<std::size_t>(hour_column_of(ut_hour))]);
  if (slot == 0) {
    csv += ",,,";
    for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) csv += ",,";
  } else {
    append_sounding(csv, store, d, slot);
    for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
      append_value_columns(csv, store, k, day, static_cast<int>(slot), limit);
    }
  }
  csv += '\n';
}

}  // namespace

void write_hourly_csv(const MonthStore& store, CalendarMonth month, std::int16_t limit, std::string& csv) {
  append_header(csv);
  for (int day = 1; day <= store.days_in_month; ++day) {
    for (int ut_hour = 0; ut_hour < HOURS_PER_DAY; ++ut_hour) append_row(csv, store, month, day, ut_hour, limit);
  }
}

}  // namespace ionomonth
