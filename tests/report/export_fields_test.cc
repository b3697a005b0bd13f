/*
 * Checks the helpers that turn stored soundings into export fields: scaled values, names and
 * units, letter columns, and the date and time taken. The appending helpers are given a string
 * that already holds text, which must still stand in front of the result, since a row is built up
 * piece by piece.
 */
#include "report/export_fields.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/month_fixture.h"

namespace ionomonth {
namespace {

TEST(ExportFieldsTest, PhysicalValuesArePrintedExactly) {
  struct Case {
    std::int16_t stored;
    int scale_factor;
    const char* expected;
  };
  // The scale factor sets the number of decimals: 7 at 100 is 0.07, with its zero kept. -5 at 10
  // needs care because the whole part is 0 and carries no sign, and -32768 because its positive
  // counterpart does not fit in 16 bits.
  const Case CASES[] = {
      {53, 10, "5.3"},    {50, 10, "5.0"},         {5, 10, "0.5"},     {0, 10, "0.0"},   {-5, 10, "-0.5"},
      {-14, 10, "-1.4"},  {-32768, 10, "-3276.8"}, {312, 100, "3.12"}, {7, 100, "0.07"}, {-7, 100, "-0.07"},
      {300, 100, "3.00"}, {9999, 100, "99.99"},    {250, 1, "250"},    {-3, 1, "-3"},    {32767, 1, "32767"},
  };
  for (const Case& c : CASES) {
    std::string out = "x";
    append_physical_value(out, c.stored, c.scale_factor);
    EXPECT_EQ(out, std::string("x") + c.expected) << c.stored << " / " << c.scale_factor;
    EXPECT_DOUBLE_EQ(physical_value(c.stored, c.scale_factor), std::stod(c.expected)) << c.expected;
  }
}

TEST(ExportFieldsTest, PlainNamesAndUnitsOfTheCatalogue) {
  // Entry 0 is a placeholder, as characteristics are numbered from 1. The same number indexes the
  // store's arrays, so the order matters as much as the names.
  const std::pair<const char*, const char*> EXPECTED[CHARACTERISTIC_COUNT + 1] = {
      {"", ""},        {"foF2", "MHz"}, {"foF1", "MHz"}, {"M3000F2", ""}, {"MUF3000F2", "MHz"},
      {"fmin", "MHz"}, {"foEs", "MHz"}, {"fmnF", "MHz"}, {"fmnE", "MHz"}, {"foE", "MHz"},
      {"fxI", "MHz"},  {"h'F", "km"},   {"h'F2", "km"},  {"h'E", "km"},   {"h'Es", "km"},
  };
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    const Characteristic& c = CHARACTERISTIC_CATALOGUE[k];
    EXPECT_EQ(plain_name(c), EXPECTED[k].first) << k;
    EXPECT_EQ(physical_unit(c), EXPECTED[k].second) << k;
  }
  EXPECT_EQ(physical_decimals(10), 1);
  EXPECT_EQ(physical_decimals(100), 2);
  EXPECT_EQ(physical_decimals(1), 0);
}

TEST(ExportFieldsTest, LetterCellsShowPrintableLettersAndQuoteWhatCsvQuotes) {
  struct Case {
    char letter;
    const char* cell;
  };
  const Case CASES[] = {{'A', "A"}, {'z', "z"}, {'/', ""},    {'9', "9"},   {' ', ""},      {'\0', ""},
                        {'\t', ""}, {'\r', ""}, {'\x7f', ""}, {'\xe9', ""}, {',', "\",\""}, {'"', "\"\"\"\""}};
  auto store = std::make_unique<MonthStore>();
  for (const Case& c : CASES) {
    // Characteristic 3, day 2, slot 5. Each letter cell brings its own leading comma, so the two
    // characteristics before it give four commas and the 11 after it 22. The fixed D shows that an
    // empty or quoted qualifying letter does not shift its neighbour.
    store->qualifying[3][2][5] = c.letter;
    store->descriptive[3][2][5] = 'D';
    std::string csv = "x";
    append_letter_columns(csv, *store, 2, 5);
    const std::string before(2 * 2, ',');  // foF2 and foF1, without letters
    const std::string after(2 * (CHARACTERISTIC_COUNT - 3), ',');
    EXPECT_EQ(csv, "x" + before + "," + c.cell + ",D" + after) << static_cast<int>(c.letter);
  }
}

TEST(ExportFieldsTest, ASoundingKeepsTheDateAndTimeItWasTakenOn) {
  struct Case {
    CalendarMonth filed;
    int day;
    std::int32_t hhmmss;
    const char* datetime;
  };
  // From 23:55:00 on, a sounding belongs to the evening before the day it is filed under; 23:54:59
  // keeps its day. Stepping back from 1 March gives the 29th in 1996 and 2000 but the 28th in 1900
  // and 2100, and from 1 January the year drops too. Times are plain numbers without leading
  // zeros: 310 is 00:03:10.
  const Case CASES[] = {
      {{1996, 2}, 1, 310, "1996-02-01T00:03:10Z"},     {{1996, 2}, 29, 235459, "1996-02-29T23:54:59Z"},
      {{1996, 3}, 1, 235500, "1996-02-29T23:55:00Z"},  {{1997, 3}, 1, 235700, "1997-02-28T23:57:00Z"},
      {{1900, 3}, 1, 235700, "1900-02-28T23:57:00Z"},  {{1996, 1}, 1, 235959, "1995-12-31T23:59:59Z"},
      {{2024, 5}, 1, 235700, "2024-04-30T23:57:00Z"},  {{2024, 6}, 11, 235700, "2024-06-10T23:57:00Z"},
      {{2024, 6}, 30, 120000, "2024-06-30T12:00:00Z"}, {{2065, 12}, 31, 5, "2065-12-31T00:00:05Z"},
      {{1996, 3}, 1, 235700, "1996-02-29T23:57:00Z"},  {{2000, 3}, 1, 235700, "2000-02-29T23:57:00Z"},
      {{1996, 1}, 1, 235700, "1995-12-31T23:57:00Z"},  {{1997, 1}, 1, 235700, "1996-12-31T23:57:00Z"},
      {{1996, 5}, 1, 235500, "1996-04-30T23:55:00Z"},  {{1996, 5}, 17, 235959, "1996-05-16T23:59:59Z"},
      {{1996, 5}, 1, 459, "1996-05-01T00:04:59Z"},     {{2024, 4}, 1, 235700, "2024-03-31T23:57:00Z"},
      {{2024, 8}, 1, 235700, "2024-07-31T23:57:00Z"},  {{2024, 12}, 1, 235700, "2024-11-30T23:57:00Z"},
      {{2100, 3}, 1, 235700, "2100-02-28T23:57:00Z"},
  };
  for (const Case& c : CASES) {
    const auto store = make_month(31);
    const int slot = add_sounding(*store, c.day, c.hhmmss);
    std::string csv = "x,";
    append_sounding_datetime(csv, *store, c.filed, c.day, slot);
    EXPECT_EQ(csv, std::string("x,") + c.datetime) << c.datetime;
  }
}

}  // namespace
}  // namespace ionomonth
