// The check of the file names given as options, made before any file is opened: two of them that lead to one file,
// two outputs on standard output, or an output that is the input file or the console input, make a bad command line.
#pragma once

#include "driver/options.h"
#include "driver/status.h"

namespace ionomonth {

// Fails with a message naming both options, and exit status 2, when two of the file names that `options` gives
// (--input, --report, --log, --listing, --csv, --hourly-csv, --soundings-csv, --plot) lead to one file, or two
// outputs among them name standard output (option_names_standard_output), or when an output among them is the
// console input. Names taken from the queue of file names or typed later are checked when they are named.
Status check_name_clashes(const Options& options);

// Whether an output's option names standard output, which then carries that output's bytes alone: every console
// line of the run goes to standard error.
[[nodiscard]] bool an_output_on_standard_output(const Options& options);

}  // namespace ionomonth
