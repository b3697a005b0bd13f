#include "report/hourly_listing.h"

#include <string_view>

#include "fields/output_fields.h"

namespace ionomonth {
namespace {

using HourGrid = std::array<std::array<std::int16_t, HOURS_PER_DAY + 1>, MAX_DAYS + 1>;

struct Candidate {
  int hour;      // hour column 1..24, or 0 when the sounding lies in no window
  int distance;  // whole minutes to that hour
};

// The hour column whose window holds a sounding at time hhmmss, and its distance from that hour.
Candidate hour_candidate(std::int32_t hhmmss) {
  const int hour = hhmmss / 10000;
  const int minute = (hhmmss - hour * 10000) / 100;
  if (minute > 54) return {hour + 1, 60 - minute};
  if (minute < 6) return {hour == 0 ? HOURS_PER_DAY : hour, minute};
  return {0, 0};
}

// A free-format line: one blank, then the text.
void append_free_format_line(std::string& listing, std::string_view text) {
  listing += ' ';
  listing += text;
  listing += '\n';
}

}  // namespace

void choose_hourly_ionograms(MonthStore& store) noexcept {
  HourGrid distance{};
  store.hourly_ionogram = HourGrid{};
  for (int day = 1; day <= store.days_in_month; ++day) {
    const auto d = static_cast<std::size_t>(day);
    for (int slot = 1; slot <= store.measurements_per_day[d]; ++slot) {
      const Candidate c = hour_candidate(store.sounding_time[d][static_cast<std::size_t>(slot)]);
      if (c.hour == 0) continue;
      const auto h = static_cast<std::size_t>(c.hour);
      // An equal distance replaces the earlier choice: the later slot wins a tie.
      if (store.hourly_ionogram[d][h] == 0 || c.distance <= distance[d][h]) {
        store.hourly_ionogram[d][h] = static_cast<std::int16_t>(slot);
        distance[d][h] = static_cast<std::int16_t>(c.distance);
      }
    }
  }
}

void write_hourly_ionogram_listing(MonthStore& store, std::string& listing) {
  choose_hourly_ionograms(store);
  append_free_format_line(listing, "   Ionogram number of hourly value");
  // (/,2X,24I3) for all 31 days: an empty line, then two blanks and the day's 24 slots.
  for (int day = 1; day <= MAX_DAYS; ++day) {
    listing += '\n';
    append_blanks(listing, 2);
    for (int hour = 1; hour <= HOURS_PER_DAY; ++hour) {
      append_integer(listing, store.hourly_ionogram[static_cast<std::size_t>(day)][static_cast<std::size_t>(hour)], 3);
    }
    listing += '\n';
  }
}

void write_listing_counts(const MonthStore& store, std::string& listing) {
  append_free_format_line(listing, "measurements/day");
  // (31I4,/,/)
  for (int day = 1; day <= MAX_DAYS; ++day) {
    append_integer(listing, store.measurements_per_day[static_cast<std::size_t>(day)], 4);
  }
  listing += "\n\n\n";
}

}  // namespace ionomonth
