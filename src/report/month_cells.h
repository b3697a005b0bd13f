// The report's tables of a cell per stored sounding of the month: the cells run on across days, in storage order
// (day by day, slot by slot), a fixed number to a line, the last line shorter; a month with no stored sounding gives
// no line.
#pragma once

#include <cstddef>
#include <string>

#include "store/month_store.h"

namespace ionomonth {

// Appends a cell of `width` characters for each sounding stored in `store`, `per_line` to a line. The room of every
// cell and line end is made at once and `put(at, day, slot)` writes the cell of that sounding in place at `at`: a
// busy month's tables have hundreds of thousands of cells.
template <class PutCell>
void write_month_cells(const MonthStore& store, std::size_t per_line, std::size_t width, std::string& report,
                       PutCell put) {
  std::size_t cells = 0;
  for (int day = 1; day <= store.days_in_month; ++day)
    cells += static_cast<std::size_t>(store.measurements_per_day[day]);
  const std::size_t start = report.size();
  const std::size_t lines = (cells + per_line - 1) / per_line;
  report.resize(start + cells * width + lines);
  char* at = report.data() + start;
  std::size_t on_line = 0;
  for (int day = 1; day <= store.days_in_month; ++day) {
    for (int slot = 1; slot <= store.measurements_per_day[day]; ++slot) {
      put(at, day, slot);
      at += width;
      if (++on_line == per_line) {
        *at++ = '\n';
        on_line = 0;
      }
    }
  }
  if (on_line > 0) *at = '\n';
}

}  // namespace ionomonth
