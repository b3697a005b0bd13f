// Records of soundings at any time stamp, each with values of its own, for the tests of runs over files of several
// months: a file in time order, or the same soundings out of order.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "record_writer.h"
#include "store/calendar.h"
#include "store/one_based.h"

namespace ionomonth {

struct RecordTime {
  int year;  // four digits: 1950..2049 in an older record, any in an SAO 4 record
  int month, day, hour, minute, second;
};

// The day of the year of a date.
inline int day_of_year(int year, int month, int day) {
  static constexpr OneBased<int, 12> DAYS_BEFORE = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return DAYS_BEFORE[month] + day + (month > 2 && is_leap_year(year) ? 1 : 0);
}

// A record of `format` at `time` whose values follow from `serial`, so that no two soundings of a test look alike:
// foF2, foF1, M3000F2, MUF3000F2, fmin, foE, h'F and h'E vary with it, and every seventh record flags its foF2 and h'F.
inline std::string sounding_record(const RecordTime& time, int serial, RecordFormat format = RecordFormat::OLDER) {
  RecordWriter writer(format);
  writer.set_group(1, {1.0, 0.0, 51.6, 359.4, 0.0, 0.0});
  writer.set_text("Eastmoor Field routine sounding");
  const int day = day_of_year(time.year, time.month, time.day);
  if (format == RecordFormat::SAO4) {
    writer.set_preface("FF", time.year, day, time.hour, time.minute, time.second);
  } else {
    writer.set_timestamp(time.year % 100, day, time.hour, time.minute, time.second);
  }
  std::vector<double> values(24, 0.0);
  values[0] = 3.0 + 0.1 * (serial % 60);   // foF2
  values[1] = 4.0 + 0.01 * (serial % 90);  // foF1
  values[2] = 2.8 + 0.01 * (serial % 70);  // M3000F2
  values[3] = values[0] * values[2];       // MUF3000F2
  values[4] = 1.2 + 0.1 * (serial % 9);    // fmin
  values[8] = 2.5 + 0.01 * (serial % 40);  // foE
  values[10] = 200.0 + serial % 97;        // h'F
  values[12] = 100.0 + serial % 23;        // h'E
  values[23] = 3000.0;
  writer.set_group(4, values);
  std::vector<double> flags(14, 1.0);
  if (serial % 7 == 0) flags[0] = flags[10] = 0.0;
  writer.set_group(41, flags);
  std::string out;
  writer.append_to(out);
  return out;
}

// The records of `times`, in that order, numbered from 1.
inline std::string records_at(const std::vector<RecordTime>& times, RecordFormat format = RecordFormat::OLDER) {
  std::string out;
  int serial = 0;
  for (const RecordTime& time : times) out += sounding_record(time, ++serial, format);
  return out;
}

// `times` in an order of their own, the same on every run (a fixed linear congruential sequence).
inline std::vector<RecordTime> shuffled(std::vector<RecordTime> times) {
  std::uint32_t state = 12345;
  for (std::size_t i = times.size(); i > 1; --i) {
    state = state * 1103515245u + 12345u;
    std::swap(times[i - 1], times[(state >> 8) % i]);
  }
  return times;
}

}  // namespace ionomonth
