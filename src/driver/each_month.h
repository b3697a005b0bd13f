// The months that a pass over every month of the input (--each-month; driver/month_runs.h holds its months) does not
// write, and the closing line of each month; its names are patterns (outputs/month_patterns.h).
#pragma once

#include <string>

#include "cli/options.h"

namespace ionomonth {

// The closing line of a month of a pass that holds only the evening before its first day
// (holds_only_the_evening_before, store/month_store.h), which is the next file's, holding the rest of it, and is not
// written: "1997-01: only the evening of 1996-12-31 from 23:55; not written".
[[nodiscard]] std::string evening_not_written(MonthChoice month);

// The closing line of a month of a pass that was written: "1996-03: 274 soundings in out/1996-03.report".
[[nodiscard]] std::string month_written(MonthChoice month, int soundings, const std::string& report_name);

}  // namespace ionomonth
