// One run of the program from start to end: the checks of the command line, the dialogue, the ionogram loop over
// every input file (driver/gather_month.h), the writing of each month gathered (driver/month_report.h: the hourly
// choice, the statistics, the listing, the report, the exports), and last the outputs put in place.
#pragma once

#include <string>
#include <vector>

#include "console/console.h"

namespace ionomonth {

// Runs the program with the command-line `arguments` (without the program name) on `console`. Returns the exit
// status: 0 after a normal run, non-zero after a stop, whose one message has then gone to the console's error stream.
[[nodiscard]] int run(std::vector<std::string> arguments, Console console);

}  // namespace ionomonth
