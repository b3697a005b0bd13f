// The exports that the command line asks for (--csv, --hourly-csv, --soundings-csv, --plot, --tabulation), written
// once the report is: they show the same month, the same hourly choice and the same statistics in forms that other
// tools read.
#pragma once

#include "base/status.h"
#include "driver/month_report.h"
#include "driver/run_files.h"

namespace ionomonth {

// Writes each requested export of `month`, in the order statistics CSV, hourly CSV, soundings CSV, plot, tabulation.
// A name that resolves to the input or to another output file is refused, as is a file that cannot be opened or
// written; the first failure stops the run. Without any of their names it does nothing.
Status write_exports(const FinishedMonth& month, const MonthNames& names, RunFiles& files);

}  // namespace ionomonth
