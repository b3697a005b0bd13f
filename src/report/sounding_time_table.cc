#include "report/sounding_time_table.h"

#include "fields/output_fields.h"

namespace ionomonth {
namespace {

constexpr std::size_t CELLS_PER_LINE = 20;
constexpr int CELL_CHARACTERS = 6;  // (I6)

}  // namespace

// (20A6): the lines running on across days, their room made at once and the cells written in place.
void write_sounding_time_table(const MonthStore& store, std::string& report) {
  std::size_t cells = 0;
  for (int day = 1; day <= store.days_in_month; ++day)
    cells += static_cast<std::size_t>(store.measurements_per_day[day]);
  const std::size_t start = report.size();
  const std::size_t lines = (cells + CELLS_PER_LINE - 1) / CELLS_PER_LINE;
  report.resize(start + cells * CELL_CHARACTERS + lines);
  char* at = report.data() + start;
  std::size_t on_line = 0;
  for (int day = 1; day <= store.days_in_month; ++day) {
    for (int slot = 1; slot <= store.measurements_per_day[day]; ++slot) {
      put_integer(at, store.sounding_time[day][slot], CELL_CHARACTERS);
      at += CELL_CHARACTERS;
      if (++on_line == CELLS_PER_LINE) {
        *at++ = '\n';
        on_line = 0;
      }
    }
  }
  if (on_line > 0) *at = '\n';
}

}  // namespace ionomonth
