#include "report/sounding_time_table.h"

#include "fields/output_fields.h"

namespace ionomonth {
namespace {

constexpr int CELLS_PER_LINE = 20;

}  // namespace

// (20A6): the cells go straight into the report, the lines running on across days.
void write_sounding_time_table(const MonthStore& store, std::string& report) {
  CellLines lines(report, CELLS_PER_LINE);
  for (int day = 1; day <= store.days_in_month; ++day) {
    for (int slot = 1; slot <= store.measurements_per_day[day]; ++slot) {
      append_integer(report, store.sounding_time[day][slot], 6);  // (I6)
      lines.end_cell();
    }
  }
  lines.finish();
}

}  // namespace ionomonth
