// The width of a line of records: every field of every layout stands within a line's first LINE_COLUMNS columns, the
// widest layouts filling them exactly, and nothing past them is ever read.
#pragma once

namespace ionomonth {

inline constexpr int LINE_COLUMNS = 120;

}  // namespace ionomonth
