// The names of a pass over every month of the input (--each-month): the report's, the listing's and every export's
// are patterns holding {month}, which each month replaces by its YYYY-MM, and one log covers the whole pass; and the
// checks of those names, and of every other name, before anything is opened.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "files/input_files.h"
#include "outputs/names_given.h"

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
Status check_month_placeholders(const NamesGiven& given);

// Checks the names of an --each-month command line: --report and --listing are given, they and every export name hold
// {month}, neither the input's nor the log's name is one that a pattern gives a month, and --month is not given.
// Fails with a message that names the option and exit status 2; without --each-month it always succeeds.
Status check_each_month_names(const NamesGiven& given, const std::vector<InputFile>& inputs);

// Checks, before any record is read, that the folder in which each pattern of an --each-month command line starts
// (its folder part before its first {month}: "out" of "out/{month}.report", the current folder of
// "{month}/report") is there and can be searched. Fails with a message that names the option and the reason, and
// exit status 1, as a missing folder of a month run does; without --each-month it always succeeds. Whether each
// month's file can be made there is found when the month is written, since a file that exists can be written over
// in a folder that may not be written.
Status check_each_month_folders(const NamesGiven& given);

}  // namespace ionomonth
