// The check of the file names given as options, made before any file is opened: two of them that lead to one file,
// or an output that is the input file or the console input, make a bad command line.
#pragma once

#include "driver/options.h"
#include "driver/status.h"

namespace ionomonth {

// Fails with a message naming both options, and exit status 2, when two of the file names that `options` gives
// (--input, --report, --log, --listing, --csv, --hourly-csv, --soundings-csv, --plot) lead to one file, or when an
// output among them is the console input. Names taken from the queue of file names or typed later are checked when
// they are named.
Status check_name_clashes(const Options& options);

}  // namespace ionomonth
