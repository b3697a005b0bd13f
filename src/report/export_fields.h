// What the exports of the month (the CSV files and the plot) share: the characteristics' plain names and physical
// units, stored integers turned back into physical values, the hours of the day in UT, a sounding's date and time,
// and the value, letter, qualifying and descriptive columns that the CSV files of soundings give each characteristic.
//
// The report keeps its hour columns 1..24, column 24 being 00:00 at the start of the day; the exports count the
// hours of the day 0..23 UT as every other tool does, so hour 0 is the report's column 24 of the same day
// (hour_column_of, store/sounding_time.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/catalogue.h"
#include "store/month_store.h"
#include "store/sounding_time.h"

namespace ionomonth {

// The month of a CSV file's dates.
struct CalendarMonth {
  int year;
  int month;
};

// The name without its padding: "foF2", "h'F".
[[nodiscard]] std::string_view plain_name(const Characteristic& characteristic) noexcept;

// The physical unit of the characteristic: "MHz", "km", or empty for M3000F2, which is a ratio. It is the last word
// of the unit label ("   0.1 MHz"), when that word is not a number.
[[nodiscard]] std::string_view physical_unit(const Characteristic& characteristic) noexcept;

// How many decimals a physical value of the characteristic carries: 1 for scale factor 10, 2 for 100, 0 for 1.
[[nodiscard]] int physical_decimals(int scale_factor) noexcept;

// Appends `stored` / `scale_factor` exactly, with physical_decimals(scale_factor) decimals and a minus sign for a
// negative value: 53 with factor 10 is "5.3", 50 is "5.0", -5 is "-0.5", 312 with factor 100 is "3.12", 250 with
// factor 1 is "250". Expects a scale factor of 1, 10 or 100.
void append_physical_value(std::string& out, std::int16_t stored, int scale_factor);

// The physical value as a number, for drawing.
[[nodiscard]] double physical_value(std::int16_t stored, int scale_factor) noexcept;

// Appends the date and time of the sounding in `slot` of `day` of `month` in UTC, ISO 8601: YYYY-MM-DDThh:mm:ssZ.
// A sounding from 23:55 on is filed under the next day, where it can serve that day's 00 UT, and keeps the date it
// was taken on: 23:57 filed under 1996-03-01 is 1996-02-29T23:57:00Z, and 23:57 filed under 1996-01-01 is
// 1995-12-31T23:57:00Z. Expects a stored sounding of a day 1..31 of a month 1..12.
void append_sounding_datetime(std::string& csv, const MonthStore& store, CalendarMonth month, int day, int slot);

// Appends ",foF2,foF2_letter,foF1,foF1_letter,...,h'Es,h'Es_letter": the header of the value and letter columns.
void append_value_headers(std::string& csv);

// Appends ",value,letter" of every characteristic, in catalogue order, of the sounding in `slot` of `day`: the value
// in physical units and "/" for a flagged value or an empty letter. Both are empty where the value does not enter the
// statistics (enters_statistics: 0, or at or above VALUE_LIMIT, which includes a characteristic not available), so a
// "/" is exactly a value that marks the characteristic as flagged.
void append_value_columns(std::string& csv, const MonthStore& store, int day, int slot);

// The value columns of every characteristic of a row without a sounding: all empty.
void append_empty_value_columns(std::string& csv);

// Appends ",foF2_qualifying,foF2_descriptive,...,h'Es_qualifying,h'Es_descriptive": the header of the columns of
// the letters that SAO 4 records give each characteristic, which follow every other column of a CSV file so that
// readers that select columns by name are not disturbed.
void append_letter_headers(std::string& csv);

// Appends ",qualifying,descriptive" of every characteristic, in catalogue order, of the sounding in `slot` of `day`:
// each the letter as it stands, or empty where the record gave none (every older record) and where it is no letter
// (is_letter, store/letters.h: a blank, the "/" that records write for no letter, what is no printable ASCII
// character); a comma or a double quote is quoted as CSV quotes it. They do not depend on the value.
void append_letter_columns(std::string& csv, const MonthStore& store, int day, int slot);

// The letter columns of every characteristic of a row without a sounding: all empty.
void append_empty_letter_columns(std::string& csv);

// Appends ",letter": the letter as it stands, empty where it is no letter (is_letter, store/letters.h), quoted as CSV
// quotes it where it is a comma or a double quote.
void append_letter_cell(std::string& csv, char letter);

}  // namespace ionomonth
