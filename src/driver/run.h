// One run of the program from start to end: the dialogue, the ionogram loop (gather_month), then the steps at the
// end of the month (write_month_outputs: the hourly choice, the statistics, the listing, the report, the exports).
#pragma once

#include <string>
#include <vector>

#include "cli/console.h"

namespace ionomonth {

// Runs the program with the command-line `arguments` (without the program name) on `console`. Returns the exit
// status: 0 after a normal run, non-zero after a stop, whose one message has then gone to the console's error stream.
[[nodiscard]] int run(std::vector<std::string> arguments, Console console);

}  // namespace ionomonth
