// The report sequence at the end of the input: the listing with its counts, then the report header, counts and
// catalogue lines, the sounding time table and the fourteen characteristic tables, in this fixed order.
#pragma once

#include "driver/run_state.h"
#include "driver/status.h"

namespace ionomonth {

// Values from this limit up stay out of the statistics, and values above it are printed as blank cells.
inline constexpr std::int16_t LIMIT = 900;

// Names the listing file at its first write, then writes the listing and the report.
Status write_month_report(RunState& run);

}  // namespace ionomonth
