// The rules of a pass over every month of the input (--each-month; driver/month_runs.h holds its months): its names
// are patterns, the report's, the listing's and every export's holding {month}, which each month replaces by its
// YYYY-MM, and one log covers the whole pass; the checks of those names before anything is opened; and the months
// that a pass does not write, with the closing line of each month.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "cli/options.h"
#include "driver/run_files.h"
#include "store/month_store.h"

namespace ionomonth {

// The text that a file name pattern holds where the month goes.
inline constexpr std::string_view MONTH_PLACEHOLDER = "{month}";

// `pattern` with every {month} replaced by the month as YYYY-MM ("out/{month}.report" for March 1996 is
// "out/1996-03.report").
[[nodiscard]] std::string month_file_name(std::string_view pattern, int year, int month);

// Checks that {month} stands only where a month replaces it, in the names of --report, --listing and the exports of an
// --each-month run: without --each-month no name given as an option or an argument holds it, and the log's name (one
// log covers a run), the --input names and the arguments (each one file) never do. Fails with a message that names
// the option or the argument, and exit status 2.
Status check_month_placeholders(const Options& options);

// Checks the names of an --each-month command line: --report and --listing are given, they and every export name hold
// {month}, neither the input's nor the log's name is one that a pattern gives a month, and --month is not given.
// Fails with a message that names the option and exit status 2; without --each-month it always succeeds.
Status check_each_month_names(const Options& options, const std::vector<InputFile>& inputs);

// Checks, before any record is read, that the folder in which each pattern of an --each-month command line starts
// (its folder part before its first {month}: "out" of "out/{month}.report", the current folder of
// "{month}/report") is there and can be searched. Fails with a message that names the option and the reason, and
// exit status 1, as a missing folder of a month run does; without --each-month it always succeeds. Whether each
// month's file can be made there is found when the month is written, since a file that exists can be written over
// in a folder that may not be written.
Status check_each_month_folders(const Options& options);

// Whether `store` holds only soundings from 23:55 on of the last day of the month before, which are filed under its
// first day to serve its first midnight: what a year file holds of the next year's January, or a month file of the
// next month. Such a month of a pass is the next file's, which holds the rest of it, and is not written.
[[nodiscard]] bool holds_only_the_evening_before(const MonthStore& store);

// The closing line of such a month: "1997-01: only the evening of 1996-12-31 from 23:55; not written".
[[nodiscard]] std::string evening_not_written(MonthChoice month);

// The closing line of a month of a pass that was written: "1996-03: 274 soundings in out/1996-03.report".
[[nodiscard]] std::string month_written(MonthChoice month, int soundings, const std::string& report_name);

}  // namespace ionomonth
