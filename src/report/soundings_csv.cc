#include "report/soundings_csv.h"

#include <cstdio>

#include "store/calendar.h"
#include "store/one_based.h"
#include "store/sounding_time.h"

namespace ionomonth {
namespace {

struct Date {
  int year;
  int month;
  int day;
};

// The calendar day before `day` of `month`.
Date day_before(CalendarMonth month, int day) {
  if (day > 1) return {month.year, month.month, day - 1};
  if (month.month == 1) return {month.year - 1, 12, month_length(month.year - 1, 12)};
  return {month.year, month.month - 1, month_length(month.year, month.month - 1)};
}

// The date a sounding filed under `day` was taken on: one that serves the midnight of the next day is filed under it.
Date date_taken(CalendarMonth month, int day, const ClockTime& time) {
  return serves_next_day(time) ? day_before(month, day) : Date{month.year, month.month, day};
}

// The UT hour (0..23) that each slot of `day` supplies, -1 for none.
OneBased<int, MAX_IONOGRAMS_PER_DAY> hours_served(const HourlyIonogram& hourly_ionogram, int day) {
  OneBased<int, MAX_IONOGRAMS_PER_DAY> hours;
  hours.fill(-1);
  for (int ut_hour = 0; ut_hour < HOURS_PER_DAY; ++ut_hour) {
    const std::int16_t slot = hourly_ionogram[day][hour_column_of(ut_hour)];
    if (slot != 0) hours[slot] = ut_hour;
  }
  return hours;
}

// "date,slot,time," of the sounding in `slot` of `day`.
void append_sounding(std::string& csv, const MonthStore& store, CalendarMonth month, int day, int slot) {
  const ClockTime time = unpack_hhmmss(store.sounding_time[day][slot]);
  const Date taken = date_taken(month, day, time);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d,%d,%04d-%02d-%02dT%02d:%02d:%02dZ,", month.year, month.month, day,
                slot, taken.year, taken.month, taken.day, time.hour, time.minute, time.second);
  csv += text;
}

void append_day(std::string& csv, const MonthStore& store, const HourlyIonogram& hourly_ionogram, CalendarMonth month,
                int day, std::int16_t limit) {
  const OneBased<int, MAX_IONOGRAMS_PER_DAY> hours = hours_served(hourly_ionogram, day);
  const int soundings = store.measurements_per_day[day];
  for (int slot = 1; slot <= soundings; ++slot) {
    append_sounding(csv, store, month, day, slot);
    if (const int hour = hours[slot]; hour >= 0) csv += std::to_string(hour);
    for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) append_value_columns(csv, store, k, day, slot, limit);
    for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) append_letter_columns(csv, store, k, day, slot);
    csv += '\n';
  }
}

}  // namespace

void write_soundings_csv(const MonthStore& store, const HourlyIonogram& hourly_ionogram, CalendarMonth month,
                         std::int16_t limit, std::string& csv) {
  csv += "date,slot,time,hourly";
  append_value_headers(csv);
  append_letter_headers(csv);
  csv += '\n';
  for (int day = 1; day <= store.days_in_month; ++day) append_day(csv, store, hourly_ionogram, month, day, limit);
}

}  // namespace ionomonth
