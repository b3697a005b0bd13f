#include "report/sounding_time_table.h"

#include "fields/output_fields.h"
#include "report/row_cells.h"

namespace ionomonth {
namespace {

constexpr std::size_t CELL_CHARACTERS = 6;
constexpr std::size_t CELLS_PER_LINE = 20;

}  // namespace

void write_sounding_time_table(const MonthStore& store, std::string& report) {
  RowCells time_cells;
  blank_row(time_cells);
  std::string cell;
  std::size_t cells = 0;
  for (int day = 1; day <= store.days_in_month; ++day) {
    for (int slot = 1; slot <= store.measurements_per_day[day]; ++slot) {
      cell.clear();
      append_integer(cell, store.sounding_time[day][slot], 6);  // (I6)
      put_cell(time_cells, cells++, cell);
      if (cells == CELLS_PER_LINE) {
        append_row(report, time_cells, ROW_CHARACTERS);
        cells = 0;
      }
    }
  }
  if (cells > 0) append_row(report, time_cells, cells * CELL_CHARACTERS);
}

}  // namespace ionomonth
