// The exports that the command line asks for (--csv, --hourly-csv, --soundings-csv, --plot), written once the report
// is: they show the same month and the same statistics in forms that other tools read.
#pragma once

#include "driver/run_state.h"
#include "driver/status.h"

namespace ionomonth {

// Writes each requested export, in the order statistics CSV, hourly CSV, soundings CSV, plot. Expects
// write_month_report to have run, so that the hourly choice is made. A name that resolves to the input or to another
// output file is refused, as is a file that cannot be opened or written; the first failure stops the run. Without
// any of the options it does nothing.
Status write_exports(RunState& run);

}  // namespace ionomonth
