/*
 * Turns the month store's integers and letters into the text that CSV rows are built from. Header
 * functions and column functions walk the same catalogue, from 1 to CHARACTERISTIC_COUNT, and
 * write two cells per characteristic, so headers and rows line up only while both keep that order
 * and count. Each cell brings its own leading comma, so a caller must already have written a first
 * column, and ends the line itself.
 */
#include "report/export_fields.h"

#include <cstdio>
#include <cstdlib>

#include "fields/blanks.h"
#include "store/calendar.h"
#include "store/letters.h"

namespace ionomonth {

std::string_view plain_name(const Characteristic& characteristic) noexcept { return trim_blanks(characteristic.name); }

std::string_view physical_unit(const Characteristic& characteristic) noexcept {
  const std::string_view label = characteristic.unit_label;
  const std::string_view word = label.substr(label.find_last_of(' ') + 1);  // npos + 1 is 0: the whole label
  if (word.empty() || word.find_first_of("0123456789.") != std::string_view::npos) return {};
  return word;
}

// Counts how often the factor can be divided by ten: 100 goes to 10, then 1, giving 2.
int physical_decimals(int scale_factor) noexcept {
  int decimals = 0;
  for (int factor = scale_factor; factor >= 10; factor /= 10) ++decimals;
  return decimals;
}

void append_physical_value(std::string& out, std::int16_t stored, int scale_factor) {
  // Widened to int first, so that even -32768 has a magnitude. The sign is written apart because
  // the whole part of -5 / 10 is 0, which would lose it.
  const int magnitude = std::abs(static_cast<int>(stored));
  if (stored < 0) out += '-';
  out += std::to_string(magnitude / scale_factor);
  const int decimals = physical_decimals(scale_factor);
  if (decimals == 0) return;
  const std::string fraction = std::to_string(magnitude % scale_factor);
  out += '.';
  // Restores the zeros that the remainder lacks: 305 with factor 100 leaves 5, padded to "3.05".
  // For a power of ten the remainder has at most `decimals` digits, so this unsigned subtraction
  // cannot wrap.
  out.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
  out += fraction;
}

double physical_value(std::int16_t stored, int scale_factor) noexcept {
  return static_cast<double>(stored) / static_cast<double>(scale_factor);
}

namespace {

// The date a sounding filed under `day` was taken on: one that serves the midnight of the next day is filed under it.
CalendarDay date_taken(CalendarMonth month, int day, const ClockTime& time) {
  const CalendarDay filed{month.year, month.month, day};
  return serves_next_day(time) ? day_before(filed) : filed;
}

}  // namespace

void append_sounding_datetime(std::string& csv, const MonthStore& store, CalendarMonth month, int day, int slot) {
  const ClockTime time = unpack_hhmmss(store.sounding_time[day][slot]);
  const CalendarDay taken = date_taken(month, day, time);
  // Holds six ints at their widest, 11 characters each, with six separators and the closing null:
  // 73 in all.
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", taken.year, taken.month, taken.day, time.hour,
                time.minute, time.second);
  csv += text;
}

namespace {

// Appends ",<name><first>,<name><second>" for every characteristic in catalogue order.
void append_header_pairs(std::string& csv, std::string_view first, std::string_view second) {
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    const std::string_view name = plain_name(CHARACTERISTIC_CATALOGUE[k]);
    csv += ',';
    csv += name;
    csv += first;
    csv += ',';
    csv += name;
    csv += second;
  }
}

}  // namespace

void append_value_headers(std::string& csv) { append_header_pairs(csv, "", "_letter"); }

void append_value_columns(std::string& csv, const MonthStore& store, int day, int slot) {
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    const std::int16_t value = store.values[k][day][slot];
    csv += ',';
    if (!enters_statistics(value)) {
      // The second comma keeps the empty letter cell, so later columns do not shift.
      csv += ',';
      continue;
    }
    append_physical_value(csv, value, CHARACTERISTIC_CATALOGUE[k].scale_factor);
    csv += store.letters[k][day][slot] == '/' ? ",/" : ",";
  }
}

void append_empty_value_columns(std::string& csv) { csv.append(2 * CHARACTERISTIC_COUNT, ','); }

void append_letter_headers(std::string& csv) { append_header_pairs(csv, "_qualifying", "_descriptive"); }

void append_letter_cell(std::string& csv, char letter) {
  csv += ',';
  if (letter == ',') {
    csv += "\",\"";
  } else if (letter == '"') {
    // Two enclosing quotes around the quote itself, doubled.
    csv += "\"\"\"\"";
  } else if (is_letter(letter)) {
    // Anything else leaves the cell empty, its comma already written.
    csv += letter;
  }
}

void append_letter_columns(std::string& csv, const MonthStore& store, int day, int slot) {
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    append_letter_cell(csv, store.qualifying[k][day][slot]);
    append_letter_cell(csv, store.descriptive[k][day][slot]);
  }
}

void append_empty_letter_columns(std::string& csv) { csv.append(2 * CHARACTERISTIC_COUNT, ','); }

}  // namespace ionomonth
