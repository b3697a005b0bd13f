#include "report/sounding_time_table.h"

#include "fields/output_fields.h"
#include "report/month_cells.h"

namespace ionomonth {
namespace {

constexpr std::size_t CELLS_PER_LINE = 20;
constexpr int CELL_CHARACTERS = 6;  // (I6)

}  // namespace

// (20A6): the lines running on across days.
void write_sounding_time_table(const MonthStore& store, std::string& report) {
  write_month_cells(store, CELLS_PER_LINE, CELL_CHARACTERS, report, [&](char* at, int day, int slot) {
    put_integer(at, store.sounding_time[day][slot], CELL_CHARACTERS);
  });
}

}  // namespace ionomonth
