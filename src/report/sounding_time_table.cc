#include "report/sounding_time_table.h"

#include "fields/output_fields.h"

namespace ionomonth {
namespace {

constexpr int CELLS_PER_LINE = 20;

}  // namespace

// The cells go straight into the report, a line end after every 20th, so a short last line is only as long as its
// cells.
void write_sounding_time_table(const MonthStore& store, std::string& report) {
  int cells = 0;
  for (int day = 1; day <= store.days_in_month; ++day) {
    for (int slot = 1; slot <= store.measurements_per_day[day]; ++slot) {
      append_integer(report, store.sounding_time[day][slot], 6);  // (I6)
      if (++cells == CELLS_PER_LINE) {
        report += '\n';
        cells = 0;
      }
    }
  }
  if (cells > 0) report += '\n';
}

}  // namespace ionomonth
