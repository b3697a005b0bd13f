#include "report/characteristic_table.h"

#include "fields/output_fields.h"
#include "store/catalogue.h"

namespace ionomonth {
namespace {

constexpr std::size_t CELL_CHARACTERS = 5;
constexpr int CELLS_PER_LINE = 24;

// Whether a stored value prints as an empty cell: a 0, or a value above VALUE_LIMIT. A value at the limit is
// printed, though it does not enter the statistics.
bool prints_empty(std::int16_t value) { return value > VALUE_LIMIT || value == 0; }

// (I3,2A1): a value cell, and with the statistic and its second letter a statistic cell.
void append_value_cell(std::string& report, std::int16_t value, char letter) {
  append_integer(report, value, 3);
  report += '/';
  report += letter;
}

// (I2,I3)
void append_count_cell(std::string& report, const HourlyStatisticsRow& row) {
  append_integer(report, row.count, 2);
  append_integer(report, row.quartile_range, 3);
}

// (24A5): the cells go straight into the report, the lines running on across days.
void write_value_lines(const MonthStore& store, int k, std::string& report) {
  const ValueGrid& values = store.values[k];
  const LetterGrid& letters = store.letters[k];
  CellLines lines(report, CELLS_PER_LINE);
  for (int day = 1; day <= store.days_in_month; ++day) {
    for (int slot = 1; slot <= store.measurements_per_day[day]; ++slot) {
      const std::int16_t value = values[day][slot];
      if (prints_empty(value)) {
        report.append(CELL_CHARACTERS, ' ');
      } else {
        append_value_cell(report, value, letters[day][slot]);
      }
      lines.end_cell();
    }
  }
  lines.finish();
}

// One line of statistic cells; `column` picks the statistic from an hour's row.
void write_statistic_line(const HourlyStatistics& statistics, std::int16_t HourlyStatisticsRow::*column,
                          char second_letter, std::string& report) {
  for (int hour = 1; hour <= HOURS_PER_DAY; ++hour) {
    append_value_cell(report, statistics.hours[hour].*column, second_letter);
  }
  report += '\n';
}

void write_count_line(const HourlyStatistics& statistics, std::string& report) {
  for (int hour = 1; hour <= HOURS_PER_DAY; ++hour) append_count_cell(report, statistics.hours[hour]);
  report += '\n';
}

}  // namespace

void write_characteristic_table(const MonthStore& store, int k, const HourlyStatistics& statistics,
                                std::string& report) {
  // The statistics carry "/" in their second letter as soon as one value behind any of them did.
  const char second_letter = statistics.slash_free ? ' ' : '/';
  write_value_lines(store, k, report);
  write_statistic_line(statistics, &HourlyStatisticsRow::median, second_letter, report);
  write_count_line(statistics, report);
  write_statistic_line(statistics, &HourlyStatisticsRow::upper_quartile, second_letter, report);
  write_statistic_line(statistics, &HourlyStatisticsRow::lower_quartile, second_letter, report);
  write_statistic_line(statistics, &HourlyStatisticsRow::upper_decile, second_letter, report);
  write_statistic_line(statistics, &HourlyStatisticsRow::lower_decile, second_letter, report);
}

}  // namespace ionomonth
