// The outputs of a run, in one table: one row per output, with its option, the words that name it in messages and in
// --help, how it gets its name, whether a run writes one of it or one for each month, and what writes it. The option
// table and --help (cli/options.cc), the checks and the names of the plan (outputs/name_plan.h), the run's output
// files and the writing of each month (driver/) all go by it: an output is added by one row here and its writer
// (outputs/month_writers.h). The man page and the shell completion list every option of --help, as their tests
// require.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "outputs/month_writers.h"

namespace ionomonth {

// How an output gets its name.
enum class Naming : unsigned char {
  ASKED,           // its option, else the dialogue's question for it (console/dialogue.h): the report
  FROM_ARGUMENTS,  // its option, else the next command-line argument, else asked on the console as its unit
  OPTION_ONLY,     // its option alone; without it the output is not written
};

// How many files of an output a run writes: one for the whole run, or one for each month it writes, which with
// --each-month a pattern holding {month} names (outputs/month_patterns.h).
enum class Extent : unsigned char { ONCE_PER_RUN, ONCE_PER_MONTH };

// What writes an output's whole text from the finished month; none for the log, written a line at a time as the
// records are read, and for the report, written a part at a time (compose_report_part).
using MonthWriter = void (*)(const FinishedMonth& month, std::string& text);

struct OutputRow {
  const char* option;  // the long option that names it, without "--"
  const char* value;   // what its option takes, as --help shows it
  const char* help;    // the rest of its option's line in --help
  const char* role;    // as messages name it
  Naming naming;
  int unit;  // for FROM_ARGUMENTS and ASKED, the unit by which the console asks for its name
  Extent extent;
  MonthWriter write;
};

// In the order in which their options are listed, their names checked, taken from the arguments, written and put in
// place. The unit numbers are those by which the operator has always been asked for a missing file name.
inline constexpr OutputRow OUTPUTS[] = {
    {"report", "FILE", "the report file: the monthly report", "report file", Naming::ASKED, 3, Extent::ONCE_PER_MONTH,
     nullptr},
    {"log", "FILE", "the log file, one line per record read", "log file", Naming::FROM_ARGUMENTS, 11,
     Extent::ONCE_PER_RUN, nullptr},
    {"listing", "FILE", "the listing file of the hourly soundings", "listing file", Naming::FROM_ARGUMENTS, 4,
     Extent::ONCE_PER_MONTH, compose_listing},
    {"csv", "FILE", "the hourly statistics of each characteristic, as CSV", "statistics CSV file", Naming::OPTION_ONLY,
     0, Extent::ONCE_PER_MONTH, compose_statistics_csv},
    {"hourly-csv", "FILE", "each day's hourly values and their soundings, as CSV", "hourly CSV file",
     Naming::OPTION_ONLY, 0, Extent::ONCE_PER_MONTH, compose_hourly_csv},
    {"soundings-csv", "FILE", "every sounding of the month with its values, as CSV", "soundings CSV file",
     Naming::OPTION_ONLY, 0, Extent::ONCE_PER_MONTH, compose_soundings_csv},
    {"plot", "FILE.svg", "the month's diurnal curves as an SVG picture", "plot file", Naming::OPTION_ONLY, 0,
     Extent::ONCE_PER_MONTH, compose_plot},
    {"tabulation", "FILE", "days by hours with their letters, as stations publish", "tabulation file",
     Naming::OPTION_ONLY, 0, Extent::ONCE_PER_MONTH, compose_tabulation},
};

inline constexpr std::size_t OUTPUT_COUNT = std::size(OUTPUTS);

// An output, by its row in OUTPUTS.
using Output = std::size_t;

// The output whose option is `option`; OUTPUT_COUNT for none.
consteval Output output_of(std::string_view option) {
  Output output = 0;
  while (output < OUTPUT_COUNT && std::string_view(OUTPUTS[output].option) != option) ++output;
  return output;
}

// The outputs that the run's steps name: the report that the dialogue asks for, the log that the records are written
// to as they are read, the listing named once the month is gathered.
inline constexpr Output REPORT = output_of("report");
inline constexpr Output LOG = output_of("log");
inline constexpr Output LISTING = output_of("listing");
static_assert(REPORT < OUTPUT_COUNT && LOG < OUTPUT_COUNT && LISTING < OUTPUT_COUNT);

// One name, or none, for each output: what the options give, each without the blanks and tabs around it.
using OutputNames = std::array<std::optional<std::string>, OUTPUT_COUNT>;

// Whether the name of `output` is a pattern, holding {month} where each month's YYYY-MM goes: with --each-month
// (`each_month`), the name of every output that the run writes once for each month.
[[nodiscard]] constexpr bool is_pattern(Output output, bool each_month) {
  return each_month && OUTPUTS[output].extent == Extent::ONCE_PER_MONTH;
}

// "--report", as messages name an output's option.
[[nodiscard]] inline std::string option_name(Output output) { return "--" + std::string(OUTPUTS[output].option); }

}  // namespace ionomonth
