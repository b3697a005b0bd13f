// The log's line of each record read, written while the input is read: "(5X,A,4I5)", five blanks, the text
// "ionogram #, yr,day,hour:", then the record's number, the year, the day of the year and the hour, each
// right-justified in five columns (asterisks where one does not fit). Part of the log's contract.
#pragma once

#include <cstdint>
#include <string>

#include "store/month_store.h"

namespace ionomonth {

// Appends the log line of record `records_read`, whose time stamp is `time`, with its line end.
void append_log_line(std::string& out, std::int64_t records_read, const SoundingTime& time);

}  // namespace ionomonth
