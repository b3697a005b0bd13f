/*
 * Walks the month store day by day and slot by slot and appends one CSV row per sounding to the
 * caller's string. The hourly choice leads from an hour to a slot, while a row needs the opposite,
 * so each day's choice is first turned round into a list indexed by slot.
 */
#include "report/soundings_csv.h"

#include <cstdio>
#include <vector>

#include "store/sounding_time.h"

namespace ionomonth {
namespace {

// The UT hour (0..23) that each slot 1..`soundings` of `day` supplies, -1 for none; element 0 unused.
std::vector<int> hours_served(const HourlyIonogram& hourly_ionogram, int day, int soundings) {
  // One element more than there are soundings, so that slots can index it from 1.
  std::vector<int> hours(static_cast<std::size_t>(soundings) + 1, -1);
  for (int ut_hour = 0; ut_hour < HOURS_PER_DAY; ++ut_hour) {
    const std::int16_t slot = hourly_ionogram[day][hour_column_of(ut_hour)];
    // Slot 0 marks an hour without a sounding. Other slots must lie within `soundings`, so the
    // choice has to come from this same store.
    if (slot != 0) hours[static_cast<std::size_t>(slot)] = ut_hour;
  }
  return hours;
}

// "date,slot,time," of the sounding in `slot` of `day`.
void append_sounding(std::string& csv, const MonthStore& store, CalendarMonth month, int day, int slot) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d,%d,", month.year, month.month, day, slot);
  csv += text;
  append_sounding_datetime(csv, store, month, day, slot);
  csv += ',';
}

void append_day(std::string& csv, const MonthStore& store, const HourlyIonogram& hourly_ionogram, CalendarMonth month,
                int day) {
  const int soundings = store.measurements_per_day[day];
  const std::vector<int> hours = hours_served(hourly_ionogram, day, soundings);
  for (int slot = 1; slot <= soundings; ++slot) {
    append_sounding(csv, store, month, day, slot);
    // Hour 0 is a real hour and is written; only -1 leaves the cell empty.
    if (const int hour = hours[static_cast<std::size_t>(slot)]; hour >= 0) csv += std::to_string(hour);
    append_value_columns(csv, store, day, slot);
    append_letter_columns(csv, store, day, slot);
    csv += '\n';
  }
}

}  // namespace

void write_soundings_csv(const MonthStore& store, const HourlyIonogram& hourly_ionogram, CalendarMonth month,
                         std::string& csv) {
  csv += "date,slot,time,hourly";
  append_value_headers(csv);
  append_letter_headers(csv);
  csv += '\n';
  for (int day = 1; day <= store.days_in_month; ++day) append_day(csv, store, hourly_ionogram, month, day);
}

}  // namespace ionomonth
