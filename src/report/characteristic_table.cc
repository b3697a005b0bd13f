#include "report/characteristic_table.h"

#include <array>
#include <cstring>

#include "fields/output_fields.h"
#include "report/month_cells.h"
#include "store/catalogue.h"

namespace ionomonth {
namespace {

constexpr std::size_t CELL_CHARACTERS = 5;
constexpr std::size_t CELLS_PER_LINE = 24;

// Whether a stored value prints as an empty cell: a 0, or a value above VALUE_LIMIT. A value at the limit is
// printed, though it does not enter the statistics.
bool prints_empty(std::int16_t value) { return value > VALUE_LIMIT || value == 0; }

// The (I3) text of every value that a value cell prints, from -99 to VALUE_LIMIT (any value above prints an empty
// cell), as put_integer writes it: a table, since a busy month's report has hundreds of thousands of them.
constexpr int LOWEST_PRINTED = -99;
constexpr auto VALUE_TEXTS = [] {
  std::array<std::array<char, 3>, VALUE_LIMIT - LOWEST_PRINTED + 1> texts{};
  for (int value = LOWEST_PRINTED; value <= VALUE_LIMIT; ++value) {
    std::array<char, 3>& text = texts[static_cast<std::size_t>(value - LOWEST_PRINTED)];
    int magnitude = value < 0 ? -value : value, at = 3;
    do {
      text[static_cast<std::size_t>(--at)] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) text[static_cast<std::size_t>(--at)] = '-';
    while (at > 0) text[static_cast<std::size_t>(--at)] = ' ';
  }
  return texts;
}();

// (I3,2A1): a value cell, and with the statistic and its second letter a statistic cell, at `cell`.
void put_value_cell(char* cell, std::int16_t value, char letter) {
  if (value >= LOWEST_PRINTED && value <= VALUE_LIMIT) {
    std::memcpy(cell, VALUE_TEXTS[static_cast<std::size_t>(value - LOWEST_PRINTED)].data(), 3);
  } else {
    put_integer(cell, value, 3);
  }
  cell[3] = '/';
  cell[4] = letter;
}

void append_value_cell(std::string& report, std::int16_t value, char letter) {
  const std::size_t start = report.size();
  report.resize(start + CELL_CHARACTERS);
  put_value_cell(report.data() + start, value, letter);
}

// (I2,I3)
void append_count_cell(std::string& report, const HourlyStatisticsRow& row) {
  append_integer(report, row.count, 2);
  append_integer(report, row.quartile_range, 3);
}

// (24A5): the lines running on across days.
void write_value_lines(const MonthStore& store, int k, std::string& report) {
  const ValueGrid& values = store.values[k];
  const LetterGrid& letters = store.letters[k];
  write_month_cells(store, CELLS_PER_LINE, CELL_CHARACTERS, report, [&](char* at, int day, int slot) {
    const std::int16_t value = values[day][slot];
    if (prints_empty(value)) {
      std::memset(at, ' ', CELL_CHARACTERS);
    } else {
      put_value_cell(at, value, letters[day][slot]);
    }
  });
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
