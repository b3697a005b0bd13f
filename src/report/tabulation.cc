/*
 * Lays out the month as fixed-width text by appending to one caller-owned string, without
 * computing any statistic itself. For each characteristic and each half of the day it writes a
 * title, an hour header, the day lines and the statistics lines, in that order. Day cells come
 * from the store through the slot chosen for that day and hour, while the lines beneath come from
 * statistics already worked out. The columns line up only because every helper appends an exact
 * number of characters, blank cells included.
 */
#include "report/tabulation.h"

#include <cstdint>

#include "fields/blanks.h"
#include "fields/output_fields.h"
#include "report/export_fields.h"
#include "store/calendar.h"
#include "store/catalogue.h"
#include "store/letters.h"

namespace ionomonth {
namespace {

// Twelve cells of six columns, with a three-column label and its repeat after a blank, make 3 + 72
// + 1 + 3 = 79 columns.
constexpr int HOURS_PER_HALF = 12;

// Appends `text` left-justified in `width` columns: cut to them, or followed by blanks.
void append_left(std::string& out, std::string_view text, std::size_t width) {
  const std::string_view kept = text.substr(0, width);
  out += kept;
  // The cut above keeps at most `width` bytes, so this unsigned subtraction cannot wrap below
  // zero.
  out.append(width - kept.size(), ' ');
}

// The letter as the cell shows it: a blank for what is no letter.
char shown_letter(char letter) { return is_letter(letter) ? letter : ' '; }

void append_title(std::string& out, const TabulationTitle& title, const Characteristic& characteristic) {
  const std::string_view month = month_name(title.month);
  // With no month name the year is dropped too and 14 blanks hold the place; "May 2024" is 8
  // characters and gets 6 blanks.
  append_left(out, month.empty() ? std::string() : std::string(month) + ' ' + std::to_string(title.year), 14);
  out += "  ";
  append_left(out, title.station_name, 30);
  out += "  ";
  append_left(out, plain_name(characteristic), 9);
  out += "  ";
  // Appended without padding, so the unit and "UT" keep their columns only if the code has exactly
  // two characters.
  out += characteristic.code;
  out += "  ";
  append_left(out, trim_blanks(characteristic.unit_label), 8);
  out += "      UT\n";
}

void append_header(std::string& out, int first_hour) {
  out += "DAY";
  for (int hour = first_hour; hour < first_hour + HOURS_PER_HALF; ++hour) {
    out += "   ";
    out += static_cast<char>('0' + hour / 10);
    out += static_cast<char>('0' + hour % 10);
    out += 'H';
  }
  out += " DAY\n";
}

// A cell: a blank, the number in three columns, the two letters.
void append_cell(std::string& out, std::int16_t number, char qualifying, char descriptive) {
  out += ' ';
  append_integer(out, number, 3);
  out += qualifying;
  out += descriptive;
}

void append_blank_cell(std::string& out) { out.append(6, ' '); }

// The cell of the sounding in `slot` of `day` (0 for none chosen): its value and letters.
void append_value_cell(std::string& out, const MonthStore& store, int k, int day, int slot) {
  // Slots count from 1, so 0 must be handled before it is used as an index into the store.
  if (slot == 0) {
    append_blank_cell(out);
    return;
  }
  const char qualifying = shown_letter(store.qualifying[k][day][slot]);
  const char descriptive = shown_letter(store.descriptive[k][day][slot]);
  const std::int16_t value = store.values[k][day][slot];
  // Only NO_VALUE blanks the number, and its letters still print in their own columns. Values that
  // the statistics leave out are shown, so CNT can be lower than the number of filled cells in its
  // column.
  if (value == NO_VALUE) {
    out += "    ";
    out += qualifying;
    out += descriptive;
    return;
  }
  append_cell(out, value, qualifying, descriptive);
}

void append_day_lines(std::string& out, const MonthStore& store, const HourlyIonogram& hourly_ionogram, int k,
                      int first_hour) {
  for (int day = 1; day <= store.days_in_month; ++day) {
    append_integer(out, day, 3);
    for (int hour = first_hour; hour < first_hour + HOURS_PER_HALF; ++hour) {
      // Hour 0 reads column 24 of the same day, so midnight at the day's start comes first in the
      // line.
      append_value_cell(out, store, k, day, hourly_ionogram[day][hour_column_of(hour)]);
    }
    out += ' ';
    append_integer(out, day, 3);
    out += '\n';
  }
}

// One statistics line: `label` (three columns) on both sides, each hour's cell from `cell`.
template <typename Cell>
void append_statistics_line(std::string& out, std::string_view label, const HourlyStatistics& statistics,
                            int first_hour, Cell cell) {
  out += label;
  for (int hour = first_hour; hour < first_hour + HOURS_PER_HALF; ++hour) {
    // `cell` must append exactly six columns whatever the row holds, or the closing label shifts.
    cell(statistics.hours[hour_column_of(hour)]);
  }
  out += ' ';
  out += label;
  out += '\n';
}

void append_statistics_lines(std::string& out, const HourlyStatistics& statistics, int first_hour) {
  append_statistics_line(out, "CNT", statistics, first_hour,
                         [&out](const HourlyStatisticsRow& row) { append_cell(out, row.count, ' ', ' '); });
  append_statistics_line(out, "MED", statistics, first_hour, [&out](const HourlyStatisticsRow& row) {
    // A statistic not computed is stored as 0, so the count decides, not the value: with two
    // values the median prints and both quartiles stay blank.
    if (median_computed(row)) {
      append_cell(out, row.median, shown_letter(row.median_qualifying), shown_letter(row.median_descriptive));
    } else {
      append_blank_cell(out);
    }
  });
  append_statistics_line(out, " UQ", statistics, first_hour, [&out](const HourlyStatisticsRow& row) {
    if (quartiles_computed(row)) {
      append_cell(out, row.upper_quartile, ' ', ' ');
    } else {
      append_blank_cell(out);
    }
  });
  append_statistics_line(out, " LQ", statistics, first_hour, [&out](const HourlyStatisticsRow& row) {
    if (quartiles_computed(row)) {
      append_cell(out, row.lower_quartile, ' ', ' ');
    } else {
      append_blank_cell(out);
    }
  });
}

}  // namespace

void write_tabulation(const MonthStore& store, const HourlyIonogram& hourly_ionogram, const MonthStatistics& statistics,
                      const TabulationTitle& title, std::string& out) {
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    for (const int first_hour : {0, HOURS_PER_HALF}) {
      // The empty line goes before every half-table but the first, so none trails the last.
      if (k > 1 || first_hour > 0) out += '\n';
      append_title(out, title, CHARACTERISTIC_CATALOGUE[k]);
      append_header(out, first_hour);
      append_day_lines(out, store, hourly_ionogram, k, first_hour);
      append_statistics_lines(out, statistics.characteristics[k], first_hour);
    }
  }
}

}  // namespace ionomonth
