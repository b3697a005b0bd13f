// Two small valid records of 1 February 2023, for the tests of whole runs on hostile input and failing files.
#pragma once

#include <string>
#include <vector>

#include "record_writer.h"
#include "store/catalogue.h"

namespace ionomonth {

// A small valid record of 1 February 2023 (year digits 23, day 032) at hh:mm, nine lines:
//   1-2 index, 3 constants "(16F7.3)", 4 text, 5 time stamp "(120Z1)", 6-7 values "(15F8.3)",
//   8 group 37 "(13E9.4E1)", 9 flags "(120I1)".
inline std::string small_record(int hour, int minute) {
  RecordWriter writer;
  writer.set_group(1, {1.0, 0.0, 51.6, 359.4, 0.0, 0.0});
  writer.set_text("Eastmoor Field routine sounding");
  writer.set_timestamp(23, 32, hour, minute, 0);
  std::vector<double> values(24, 0.0);
  values[0] = 5.5;     // foF2
  values[2] = 3.05;    // M3000F2
  values[3] = 16.8;    // MUF3000F2
  values[10] = 240.0;  // h'F
  values[DISTANCE_POSITION - 1] = STANDARD_DISTANCE;
  writer.set_group(4, values);
  writer.set_group(37, {1.5, 2.5});
  writer.set_group(41, std::vector<double>(14, 1.0));
  std::string out;
  writer.append_to(out);
  return out;
}

inline constexpr int RECORD_LINES = 9;
// Two soundings of the same day, at 10:00 and 11:00, with the same constants and values.
inline const std::string FIRST = small_record(10, 0);
inline const std::string SECOND = small_record(11, 0);
// The log line of FIRST as the first record of a run.
inline const std::string FIRST_LOG = "     ionogram #, yr,day,hour:    1 2023   32   10\n";

}  // namespace ionomonth
