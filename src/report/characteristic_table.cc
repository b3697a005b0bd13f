#include "report/characteristic_table.h"

#include "fields/output_fields.h"
#include "report/row_cells.h"

namespace ionomonth {
namespace {

constexpr std::size_t CELL_CHARACTERS = 5;
constexpr std::size_t CELLS_PER_LINE = 24;

// (I3,2A1): a value cell, and with the statistic and its second letter a statistic cell.
void format_value_cell(std::string& cell, std::int16_t value, char letter) {
  cell.clear();
  append_integer(cell, value, 3);
  cell += '/';
  cell += letter;
}

// (I2,I3)
void format_count_cell(std::string& cell, const HourlyStatisticsRow& row) {
  cell.clear();
  append_integer(cell, row.count, 2);
  append_integer(cell, row.quartile_range, 3);
}

void write_value_lines(const MonthStore& store, int k, std::int16_t limit, std::string& report) {
  const DaySlotGrid<std::int16_t>& values = store.values[k];
  const DaySlotGrid<char>& letters = store.letters[k];
  RowCells row_cells;
  blank_row(row_cells);
  std::string cell;
  std::size_t cells = 0;
  for (int day = 1; day <= store.days_in_month; ++day) {
    for (int slot = 1; slot <= store.measurements_per_day[day]; ++slot) {
      const std::int16_t value = values[day][slot];
      if (value > limit || value == 0) {
        cell.assign(CELL_CHARACTERS, ' ');
      } else {
        format_value_cell(cell, value, letters[day][slot]);
      }
      put_cell(row_cells, cells++, cell);
      if (cells == CELLS_PER_LINE) {
        append_row(report, row_cells, ROW_CHARACTERS);
        cells = 0;
      }
    }
  }
  if (cells > 0) append_row(report, row_cells, cells * CELL_CHARACTERS);
}

// One line of statistic cells; `column` picks the statistic from an hour's row.
void write_statistic_line(const HourlyStatistics& statistics, std::int16_t HourlyStatisticsRow::*column,
                          char second_letter, std::string& report) {
  std::string cell;
  for (int hour = 1; hour <= HOURS_PER_DAY; ++hour) {
    format_value_cell(cell, statistics.hours[hour].*column, second_letter);
    report += cell;
  }
  report += '\n';
}

void write_count_line(const HourlyStatistics& statistics, std::string& report) {
  std::string cell;
  for (int hour = 1; hour <= HOURS_PER_DAY; ++hour) {
    format_count_cell(cell, statistics.hours[hour]);
    report += cell;
  }
  report += '\n';
}

}  // namespace

void write_characteristic_table(const MonthStore& store, int k, const HourlyStatistics& statistics, std::int16_t limit,
                                std::string& report) {
  // The statistics carry "/" in their second letter as soon as one value behind any of them did.
  const char second_letter = statistics.slash_free ? ' ' : '/';
  write_value_lines(store, k, limit, report);
  write_statistic_line(statistics, &HourlyStatisticsRow::median, second_letter, report);
  write_count_line(statistics, report);
  write_statistic_line(statistics, &HourlyStatisticsRow::upper_quartile, second_letter, report);
  write_statistic_line(statistics, &HourlyStatisticsRow::lower_quartile, second_letter, report);
  write_statistic_line(statistics, &HourlyStatisticsRow::upper_decile, second_letter, report);
  write_statistic_line(statistics, &HourlyStatisticsRow::lower_decile, second_letter, report);
}

}  // namespace ionomonth
