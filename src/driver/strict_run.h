// --strict: a run over a station's month that must hold nothing but whole records of that month. Every warning, and
// every record left out for any reason but belonging to a month that --month or --each-month did not ask for, fails
// the run once its input is read: the message names the first cause in the order of the input, and the closing
// lines count the rest. The evening sounding of a month's last day, which serves the next month's first midnight,
// is no cause (every whole month has one); nor is an empty file, nor a distance taken as 3000 km.
#pragma once

#include <string>
#include <string_view>

#include "driver/gather_month.h"
#include "driver/month_runs.h"

namespace ionomonth {

// The first cause of the input read, the words that follow "--strict: " in the message: the first, in the
// order of the input, of a record cut short, a folder's file passed over, a damaged file left out (each as its
// warning says it), a record left out by the filing (MonthRuns: an impossible time, a full day, another month than
// the first record's), and the first sounding of a month written whose constants differ from the month's first;
// failing those, the warning that no sounding was stored. Empty where there is none. `name_files` as for
// input_warnings.
[[nodiscard]] std::string first_strict_cause(const InputTally& input, const MonthRuns& months, bool name_files);

// The failure of a --strict run for `cause`, exit status 1.
[[nodiscard]] Status strict_failure(std::string_view cause);

// A warning line (warning_line) as the words of a cause.
[[nodiscard]] std::string_view warning_words(std::string_view warning);

}  // namespace ionomonth
