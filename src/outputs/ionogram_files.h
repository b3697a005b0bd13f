// Whether a file holds ionogram records, for the outputs: a name that leads to a station's file of soundings is never
// written over, however it reached the run (a shell pattern that handed a station file to the log, a slip at the
// console). The program's own outputs never begin with a record, so a run may always write over its last outputs.
#pragma once

#include <string>

namespace ionomonth {

// Whether `name` leads to a regular file whose first record reads whole and without error, its time stamp (group 3)
// included (reader/first_record.h). Only a regular file is looked into, never a FIFO, a terminal or a device; false
// for a name that leads to nothing, or to a file that cannot be opened or read.
[[nodiscard]] bool holds_ionogram_records(const std::string& name);

}  // namespace ionomonth
