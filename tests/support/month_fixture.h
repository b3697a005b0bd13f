// Small hand-built months for the statistics and report tests: soundings are filed day by day, slot by slot, as the
// ionogram loop files them.
#pragma once

#include <cstdint>
#include <memory>

#include "store/month_store.h"

namespace ionomonth {

// The characteristic whose values and letters the fixtures fill.
inline constexpr int FIXTURE_CHARACTERISTIC = 1;

// An initialised store (on the heap: it is about half a megabyte) of a month of `days_in_month` days, nothing stored.
inline std::unique_ptr<MonthStore> make_month(int days_in_month) {
  auto store = std::make_unique<MonthStore>();
  initialise_month_store(*store);
  store->days_in_month = static_cast<std::int16_t>(days_in_month);
  return store;
}

// Files a sounding at time hhmmss under `day` in the day's next slot, with `value` and `letter` for
// FIXTURE_CHARACTERISTIC, and returns the slot.
inline int add_sounding(MonthStore& store, int day, std::int32_t hhmmss, std::int16_t value = NO_VALUE,
                        char letter = ' ') {
  const int slot = ++store.measurements_per_day[day];
  store.sounding_time[day][slot] = hhmmss;
  store.values[FIXTURE_CHARACTERISTIC][day][slot] = value;
  store.letters[FIXTURE_CHARACTERISTIC][day][slot] = letter;
  return slot;
}

}  // namespace ionomonth
