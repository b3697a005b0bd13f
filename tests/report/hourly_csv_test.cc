#include "report/hourly_csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "report/csv_cells.h"
#include "stats/hourly_choice.h"
#include "support/month_fixture.h"
#include "support/text_lines.h"

namespace ionomonth {
namespace {

// The row of day d and UT hour h.
const std::string& row_of(const std::vector<std::string>& lines, std::size_t day, std::size_t ut_hour) {
  return lines[1 + (day - 1) * HOURS_PER_DAY + ut_hour];
}

// The datetime cell and the letter columns of a row whose sounding was taken at `datetime`.
std::string taken_at(const std::string& datetime) { return ',' + datetime + NO_LETTERS; }

// The datetime cell and the letter columns of a row without a sounding: all empty.
const std::string NO_SOUNDING = ',' + NO_LETTERS;

TEST(HourlyCsvTest, HeaderNamesEveryCharacteristicAndItsLetter) {
  const auto store = make_month(31);
  std::string csv;
  write_hourly_csv(*store, choose_hourly_ionograms(*store), {1996, 3}, csv);
  const std::vector<std::string> lines = lines_of(csv);
  ASSERT_EQ(lines.size(), 1u + 31 * HOURS_PER_DAY);
  EXPECT_EQ(lines[0],
            "date,hour,slot,time,offset_minutes,foF2,foF2_letter,foF1,foF1_letter,M3000F2,M3000F2_letter,"
            "MUF3000F2,MUF3000F2_letter,fmin,fmin_letter,foEs,foEs_letter,fmnF,fmnF_letter,fmnE,fmnE_letter,foE,"
            "foE_letter,fxI,fxI_letter,h'F,h'F_letter,h'F2,h'F2_letter,h'E,h'E_letter,h'Es,h'Es_letter,datetime"
            ",foF2_qualifying,foF2_descriptive,foF1_qualifying,foF1_descriptive,M3000F2_qualifying,"
            "M3000F2_descriptive,MUF3000F2_qualifying,MUF3000F2_descriptive,fmin_qualifying,fmin_descriptive,"
            "foEs_qualifying,foEs_descriptive,fmnF_qualifying,fmnF_descriptive,fmnE_qualifying,fmnE_descriptive,"
            "foE_qualifying,foE_descriptive,fxI_qualifying,fxI_descriptive,h'F_qualifying,h'F_descriptive,"
            "h'F2_qualifying,h'F2_descriptive,h'E_qualifying,h'E_descriptive,h'Es_qualifying,h'Es_descriptive");
  EXPECT_EQ(row_of(lines, 1, 0), "1996-03-01,0,,," + empty_pairs(14) + NO_SOUNDING);
  EXPECT_EQ(row_of(lines, 31, 23), "1996-03-31,23,,," + empty_pairs(14) + NO_SOUNDING);
}

TEST(HourlyCsvTest, RowsShowTheChosenSoundingAndItsValues) {
  const auto store = make_month(29);
  MonthStore& s = *store;
  add_sounding(s, 1, 300 + 10, 42);  // 00:03:10 serves 00 UT of the 1st
  s.values[3][1][1] = 312;           // M3000F2
  s.values[11][1][1] = 250;          // h'F, flagged
  s.letters[11][1][1] = '/';
  add_sounding(s, 2, 235700, -14, '/');  // 23:57 of the 1st, filed under the 2nd
  add_sounding(s, 2, 120400, 0, '/');    // a 0 does not enter the statistics, nor does its letter
  add_sounding(s, 2, 135530, NO_VALUE);  // 13:55:30 serves 14 UT, five whole minutes early
  add_sounding(s, 3, 60000, 899, '/');
  add_sounding(s, 3, 70000, 900);  // at the limit: left out
  add_sounding(s, 3, 80000, 7);
  s.letters[FIXTURE_CHARACTERISTIC][3][3] = ' ';
  add_sounding(s, 29, 230500, 5);
  add_sounding(s, 30, 120000, 77);  // after the month's end
  std::string csv;
  write_hourly_csv(s, choose_hourly_ionograms(s), {1996, 2}, csv);
  const std::vector<std::string> lines = lines_of(csv);
  ASSERT_EQ(lines.size(), 1u + 29 * HOURS_PER_DAY);
  EXPECT_EQ(row_of(lines, 1, 0), "1996-02-01,0,1,00:03:10,3,4.2,,,,3.12," + empty_pairs(7) + ",250,/" + empty_pairs(3) +
                                     taken_at("1996-02-01T00:03:10Z"));
  EXPECT_EQ(row_of(lines, 1, 1), "1996-02-01,1,,," + empty_pairs(14) + NO_SOUNDING);
  EXPECT_EQ(row_of(lines, 2, 0),
            "1996-02-02,0,1,23:57:00,-3,-1.4,/" + empty_pairs(13) + taken_at("1996-02-01T23:57:00Z"));
  EXPECT_EQ(row_of(lines, 2, 12), "1996-02-02,12,2,12:04:00,4" + empty_pairs(14) + taken_at("1996-02-02T12:04:00Z"));
  EXPECT_EQ(row_of(lines, 2, 14), "1996-02-02,14,3,13:55:30,-5" + empty_pairs(14) + taken_at("1996-02-02T13:55:30Z"));
  EXPECT_EQ(row_of(lines, 3, 6),
            "1996-02-03,6,1,06:00:00,0,89.9,/" + empty_pairs(13) + taken_at("1996-02-03T06:00:00Z"));
  EXPECT_EQ(row_of(lines, 3, 7), "1996-02-03,7,2,07:00:00,0" + empty_pairs(14) + taken_at("1996-02-03T07:00:00Z"));
  EXPECT_EQ(row_of(lines, 3, 8), "1996-02-03,8,3,08:00:00,0,0.7," + empty_pairs(13) + taken_at("1996-02-03T08:00:00Z"));
  EXPECT_EQ(row_of(lines, 29, 23),
            "1996-02-29,23,1,23:05:00,5,0.5," + empty_pairs(13) + taken_at("1996-02-29T23:05:00Z"));
}

// The rule of the date taken is append_sounding_datetime's (ExportFieldsTest): this row shows the column is its.
TEST(HourlyCsvTest, HourZeroServedByTheEveningBeforeKeepsTheDateItWasTakenOn) {
  const auto store = make_month(31);
  add_sounding(*store, 1, 235700);
  std::string csv;
  write_hourly_csv(*store, choose_hourly_ionograms(*store), {1997, 1}, csv);
  const std::vector<std::string> lines = lines_of(csv);
  ASSERT_EQ(lines.size(), 1u + 31 * HOURS_PER_DAY);
  EXPECT_EQ(row_of(lines, 1, 0), "1997-01-01,0,1,23:57:00,-3" + empty_pairs(14) + taken_at("1996-12-31T23:57:00Z"));
  EXPECT_EQ(row_of(lines, 1, 1), "1997-01-01,1,,," + empty_pairs(14) + NO_SOUNDING);
}

TEST(HourlyCsvTest, AMonthWithoutDaysHasOnlyTheHeader) {
  const auto store = make_month(0);
  std::string csv;
  write_hourly_csv(*store, choose_hourly_ionograms(*store), {0, 0}, csv);
  EXPECT_EQ(lines_of(csv).size(), 1u);
}

}  // namespace
}  // namespace ionomonth
