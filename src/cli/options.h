// What the command line gives the run: answers to questions of the dialogue, the names of the outputs, the month and
// the other options, and the queue of file names (cli/command_line.h parses it).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/dialogue.h"
#include "outputs/output_table.h"

namespace ionomonth {

// The one month to gather from a file of several.
struct MonthChoice {
  int year;
  int month;
};

struct Options {
  std::vector<std::string> file_names;  // the queue of names for files that lack one, in command-line order
  PresetAnswers answers;
  OutputNames outputs;               // the names that the outputs' options give, by output (outputs/output_table.h)
  std::optional<MonthChoice> month;  // --month
  bool each_month = false;           // --each-month
  bool skip_damaged = false;         // --skip-damaged
  bool strict = false;               // --strict
  // --exclude-letters: the URSI letters whose values leave the statistics; empty for none.
  std::string excluded_letters;
  bool help = false;     // -h, --help
  bool version = false;  // -V, --version
};

}  // namespace ionomonth
