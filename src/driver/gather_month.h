// The ionogram loop: reads the input record by record to its end, logs every record, and files each sounding of
// the month gathered in the next free slot of its day.
#pragma once

#include <cstdint>
#include <string>

#include "driver/run_state.h"
#include "driver/status.h"

namespace ionomonth {

// The time stamp of a record: year, day of the year and time of day, from its eleven digits yy ddd hh mm ss.
struct SoundingTime {
  std::int16_t year;  // four digits: 00-49 are 2000-2049, 50-99 are 1950-1999, above 99 (hex digits) 1900 + yy
  std::int16_t day_of_year;
  std::int32_t hour;
  std::int16_t minute;
  std::int16_t second;
};

[[nodiscard]] SoundingTime decode_timestamp(const IonogramRecord& record);

// Appends the log line of a record, "(5X,A,4I5)".
void append_log_line(std::string& out, std::int32_t records_read, const SoundingTime& time);

// Files the record just read into the month, or rejects it, writing the console messages that go with it.
void file_sounding(RunState& run, const SoundingTime& time);

// With a month chosen on the command line, fixes the month gathered before the first record: its year, number and
// length, whatever the records hold.
void choose_month(RunState& run);

// Runs the loop from the first record to the end of the input. Fails on a field that cannot be read, on a failed
// read, and on a log file that cannot be named or written.
Status gather_month(RunState& run);

}  // namespace ionomonth
