// A sounding's time stamp as its record gives it, its time of day as the month store keeps it, and the window of a full
// hour that the hourly choice and the filing of a sounding share.
//
// A time is one 32-bit number hhmmss = hours x 10000 + minutes x 100 + seconds, so 00:30:00 is 3000 and 12:34:56 is
// 123456 (the report prints it as it stands, without leading zeros).
//
// A full hour's window is minutes 55..59 of the hour before it and minutes 0..5 of the hour itself, by the clock and
// with the seconds dropped: 11:55:00 and 12:05:59 both lie five whole minutes from 12:00, 11:54 and 12:06 in no
// window. A sounding from 23:55 on lies in the window of 00:00 of the next day.
#pragma once

#include <cstdint>
#include <optional>

namespace ionomonth {

inline constexpr int HOURS_PER_DAY = 24;

// A sounding's time stamp as its record gives it: year, day of the year and time of day, and the month and day of
// the month where the record states them too (an SAO 4 preface), which the day of the year must then agree with.
struct SoundingTime {
  std::int16_t year;  // four digits
  std::int16_t day_of_year;
  std::int32_t hour;
  std::int16_t minute;
  std::int16_t second;
  bool states_date = false;  // false where the record states only the day of the year
  std::int16_t stated_month = 0;
  std::int16_t stated_day = 0;
};

struct ClockTime {
  int hour;
  int minute;
  int second;
};

[[nodiscard]] constexpr std::int32_t pack_hhmmss(int hour, int minute, int second) noexcept {
  return hour * 10000 + minute * 100 + second;
}

// The parts of a time that pack_hhmmss made, for any hhmmss >= 0 (the hour part is not bounded).
[[nodiscard]] constexpr ClockTime unpack_hhmmss(std::int32_t hhmmss) noexcept {
  return {hhmmss / 10000, hhmmss / 100 % 100, hhmmss % 100};
}

// How far from a full hour a sounding may lie and still serve it, in whole minutes.
inline constexpr int HOUR_WINDOW_MINUTES = 5;

// The full hour whose window holds a sounding.
struct NearestHour {
  int hour;            // 0..24 for a time of hours 0..23: 0 is 00:00 of the sounding's day, 24 00:00 of the next
  int offset_minutes;  // whole minutes from that hour, -5..5: negative before it, 0 or positive after it

  // The whole minutes between the sounding and the hour, 0..5.
  [[nodiscard]] constexpr int distance() const noexcept {
    return offset_minutes < 0 ? -offset_minutes : offset_minutes;
  }
};

// The full hour in whose window a sounding at `time` lies, or none for minutes 6..54. Expects minutes 0..59.
[[nodiscard]] constexpr std::optional<NearestHour> window_hour(const ClockTime& time) noexcept {
  if (time.minute >= 60 - HOUR_WINDOW_MINUTES) return NearestHour{time.hour + 1, time.minute - 60};
  if (time.minute <= HOUR_WINDOW_MINUTES) return NearestHour{time.hour, time.minute};
  return std::nullopt;
}

// Whether a sounding at `time` serves 00:00 of the next day, under which the month store files it.
[[nodiscard]] constexpr bool serves_next_day(const ClockTime& time) noexcept {
  const std::optional<NearestHour> nearest = window_hour(time);
  return nearest && nearest->hour == HOURS_PER_DAY;
}

// The report's hour column (1..24) of a full hour of the day (0..24, or UT hour 0..23): hours 1..23 are their own
// columns, and 00:00 (0 at the start of the day, 24 at its end, whose soundings are filed under the next day) is
// column 24.
[[nodiscard]] constexpr int hour_column_of(int hour) noexcept { return hour == 0 ? HOURS_PER_DAY : hour; }

}  // namespace ionomonth
