#include "store/month_store.h"

#include "store/calendar.h"
#include "store/sounding_time.h"

namespace ionomonth {
namespace {

// The letter stored beside a value: "/" for a flagged value (flag 0, or any flag but 1), a blank for flag 1.
char flag_letter(std::int16_t flag) noexcept { return flag == 1 ? ' ' : '/'; }

ClockTime clock_time(const SoundingTime& time) noexcept { return {time.hour, time.minute, time.second}; }

struct FiledDate {
  std::int16_t year;
  CalendarDate date;
};

// The date a sounding is filed under; a day of month 0 when its time stamp has no such date or clock time.
FiledDate filed_date(const SoundingTime& time) noexcept {
  // A second above 59 is as impossible as such a minute; from 100 on (hex digits) it would also move the stored
  // hhmmss time into the next minute.
  if (time.day_of_year < 1 || time.day_of_year > 366 || time.hour > 23 || time.minute > 59 || time.second > 59) {
    return {0, {0, 0, 0}};
  }
  const CalendarDate own = day_of_year_to_date(time.year, time.day_of_year);
  if (own.day_of_month > own.month_length) return {0, {0, 0, 0}};  // day 366 of a common year
  if (time.states_date && (time.stated_month != own.month || time.stated_day != own.day_of_month))
    return {0, {0, 0, 0}};
  // From 23:55 a sounding serves the midnight of the next day, under which it is filed with its own clock time.
  if (!serves_next_day(clock_time(time))) return {time.year, own};
  const CalendarDate next = day_of_year_to_date(time.year, static_cast<std::int16_t>(time.day_of_year + 1));
  if (next.day_of_month <= next.month_length) return {time.year, next};
  const auto next_year = static_cast<std::int16_t>(time.year + 1);
  return {next_year, day_of_year_to_date(next_year, 1)};
}

void store_values(MonthStore& store, const Sounding& sounding, int day, int slot) {
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    const bool stored = distance_allows_value(k, sounding.distance);
    store.values[k][day].put(slot, stored ? scale_characteristic_value(k, sounding.values[k]) : NO_VALUE);
    store.letters[k][day].put(slot, flag_letter(sounding.flags[k]));
  }
  if (!sounding.has_letters) return;
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    store.qualifying[k][day].put(slot, sounding.letters.qualifying[k]);
    store.descriptive[k][day].put(slot, sounding.letters.descriptive[k]);
  }
}

// Whether `filed` is day 1 of the month after `month`.
bool is_first_of_next_month(const FiledDate& filed, const MonthIdentity& month) noexcept {
  if (filed.date.day_of_month != 1) return false;
  if (month.report_month == 12) return filed.year == month.report_year + 1 && filed.date.month == 1;
  return filed.year == month.report_year && filed.date.month == month.report_month + 1;
}

}  // namespace

void initialise_month_store(MonthStore& store) noexcept {
  for (int day = 1; day <= MAX_DAYS; ++day) {
    store.sounding_time[day].clear();
    for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
      store.values[k][day].clear();
      store.letters[k][day].clear();
      store.qualifying[k][day].clear();
      store.descriptive[k][day].clear();
    }
  }
}

FilingOutcome file_sounding(MonthStore& store, MonthIdentity& month, const Sounding& sounding) {
  const SoundingTime& time = sounding.time;
  const FiledDate filed = filed_date(time);
  if (filed.date.day_of_month == 0) return {Filing::IMPOSSIBLE_TIME, 0};
  if (month.report_month == 0) {
    month = {filed.year, filed.date.month};
    store.days_in_month = filed.date.month_length;
  }
  if (filed.year != month.report_year || filed.date.month != month.report_month) {
    const bool rolled_over_the_end = serves_next_day(clock_time(time)) && is_first_of_next_month(filed, month);
    return {rolled_over_the_end ? Filing::NEXT_MONTH : Filing::OTHER_MONTH, 0};
  }
  const int day = filed.date.day_of_month;
  if (store.measurements_per_day[day] == MAX_IONOGRAMS_PER_DAY) return {Filing::DAY_FULL, day};
  const int slot = ++store.measurements_per_day[day];
  store.sounding_time[day].put(slot, pack_hhmmss(time.hour, time.minute, time.second));
  if (day == 1 && serves_next_day(clock_time(time))) ++store.from_the_evening_before;
  store_values(store, sounding, day, slot);
  return {Filing::STORED, day};
}

int stored_soundings(const MonthStore& store) noexcept {
  int stored = 0;
  for (int day = 1; day <= MAX_DAYS; ++day) stored += store.measurements_per_day[day];
  return stored;
}

bool holds_only_the_evening_before(const MonthStore& store) noexcept {
  return store.from_the_evening_before != 0 && stored_soundings(store) == store.from_the_evening_before;
}

MonthIdentity filed_month(const SoundingTime& time) noexcept {
  const FiledDate filed = filed_date(time);
  if (filed.date.day_of_month == 0) return {};
  return {filed.year, filed.date.month};
}

void fix_month(MonthStore& store, MonthIdentity& month, std::int16_t year, std::int16_t month_number) noexcept {
  month = {year, month_number};
  store.days_in_month = static_cast<std::int16_t>(month_length(year, month_number));
}

}  // namespace ionomonth
