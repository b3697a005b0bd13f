// The command-line options, parsed before the dialogue. Options answer questions of the dialogue, name files and ask
// for the exports; every argument that is not an option keeps its place in the queue of file names, and "--" ends
// the options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/status.h"

namespace ionomonth {

// Answers given on the command line; a question with an answer here is not asked.
struct PresetAnswers {
  std::optional<std::string> input_file;
  std::optional<std::string> report_file;
  std::optional<std::string> log_file;
  std::optional<std::string> listing_file;
  std::optional<std::string> station_name;
  std::optional<std::string> system_name;
  std::optional<int> scaling_type;
  std::optional<int> editing_status;
};

// The one month to gather from a file of several.
struct MonthChoice {
  int year;
  int month;
};

struct Options {
  std::vector<std::string> file_names;  // the queue of names for files that lack one
  PresetAnswers answers;
  std::optional<std::string> statistics_csv;  // --csv
  std::optional<std::string> hourly_csv;      // --hourly-csv
  std::optional<std::string> soundings_csv;   // --soundings-csv
  std::optional<std::string> plot;            // --plot
  std::optional<MonthChoice> month;           // --month
  bool help = false;
  bool version = false;
};

// Parses `arguments` (without the program name) into `options`. An unknown option, or a missing or bad value, fails
// with a message that names it and points to --help, and exit status 2.
Status parse_options(const std::vector<std::string>& arguments, Options& options);

// The text of --help.
[[nodiscard]] std::string usage_text();

}  // namespace ionomonth
