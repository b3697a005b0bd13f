#include "report/soundings_csv.h"

#include <gtest/gtest.h>

#include <vector>

#include "report/csv_cells.h"
#include "stats/hourly_choice.h"
#include "support/month_fixture.h"
#include "support/text_lines.h"

namespace ionomonth {
namespace {

std::vector<std::string> csv_lines(const MonthStore& store, CalendarMonth month) {
  std::string csv;
  write_soundings_csv(store, choose_hourly_ionograms(store), month, csv);
  return lines_of(csv);
}

TEST(SoundingsCsvTest, HeaderNamesTheSoundingAndEveryCharacteristic) {
  const auto store = make_month(0);
  const std::vector<std::string> lines = csv_lines(*store, {0, 0});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "date,slot,time,hourly,foF2,foF2_letter,foF1,foF1_letter,M3000F2,M3000F2_letter,"
            "MUF3000F2,MUF3000F2_letter,fmin,fmin_letter,foEs,foEs_letter,fmnF,fmnF_letter,fmnE,fmnE_letter,foE,"
            "foE_letter,fxI,fxI_letter,h'F,h'F_letter,h'F2,h'F2_letter,h'E,h'E_letter,h'Es,h'Es_letter"
            ",foF2_qualifying,foF2_descriptive,foF1_qualifying,foF1_descriptive,M3000F2_qualifying,"
            "M3000F2_descriptive,MUF3000F2_qualifying,MUF3000F2_descriptive,fmin_qualifying,fmin_descriptive,"
            "foEs_qualifying,foEs_descriptive,fmnF_qualifying,fmnF_descriptive,fmnE_qualifying,fmnE_descriptive,"
            "foE_qualifying,foE_descriptive,fxI_qualifying,fxI_descriptive,h'F_qualifying,h'F_descriptive,"
            "h'F2_qualifying,h'F2_descriptive,h'E_qualifying,h'E_descriptive,h'Es_qualifying,h'Es_descriptive");
}

TEST(SoundingsCsvTest, EveryStoredSoundingInDayAndSlotOrder) {
  const auto store = make_month(29);
  MonthStore& s = *store;
  add_sounding(s, 1, 300 + 10, 42);      // 00:03:10 serves 00 UT
  add_sounding(s, 1, 115700, 0, '/');    // loses its tie to 12:03; a 0 shows neither value nor letter
  add_sounding(s, 1, 120300, 899, '/');  // serves 12 UT
  add_sounding(s, 1, 225800, 900);       // serves 23 UT; at the limit, so no value
  add_sounding(s, 2, 235500, -14, '/');  // 23:55 of the 1st, filed under the 2nd, serves its 00 UT
  add_sounding(s, 2, 123000);            // no candidate for any hour
  add_sounding(s, 2, 10000, 5);          // 01:00 after a sounding of the day before: still slot order
  add_sounding(s, 29, 235459, 7);        // the last second before the next day's window
  add_sounding(s, 30, 120000, 77);       // past the month's end
  const std::vector<std::string> lines = csv_lines(s, {1996, 2});
  const std::vector<std::string> expected = {
      "1996-02-01,1,1996-02-01T00:03:10Z,0,4.2," + empty_pairs(13) + NO_LETTERS,
      "1996-02-01,2,1996-02-01T11:57:00Z," + empty_pairs(14) + NO_LETTERS,
      "1996-02-01,3,1996-02-01T12:03:00Z,12,89.9,/" + empty_pairs(13) + NO_LETTERS,
      "1996-02-01,4,1996-02-01T22:58:00Z,23" + empty_pairs(14) + NO_LETTERS,
      "1996-02-02,1,1996-02-01T23:55:00Z,0,-1.4,/" + empty_pairs(13) + NO_LETTERS,
      "1996-02-02,2,1996-02-02T12:30:00Z," + empty_pairs(14) + NO_LETTERS,
      "1996-02-02,3,1996-02-02T01:00:00Z,1,0.5," + empty_pairs(13) + NO_LETTERS,
      "1996-02-29,1,1996-02-29T23:54:59Z,,0.7," + empty_pairs(13) + NO_LETTERS,
  };
  ASSERT_EQ(lines.size(), 1 + expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i + 1], expected[i]) << "row " << i + 1;
}

// The rule of the date taken is append_sounding_datetime's (ExportFieldsTest): this row shows the column is its.
TEST(SoundingsCsvTest, ASoundingFromFiveToMidnightKeepsTheDateItWasTakenOn) {
  const auto store = make_month(28);
  add_sounding(*store, 1, 235700);
  const std::vector<std::string> lines = csv_lines(*store, {1996, 1});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "1996-01-01,1,1995-12-31T23:57:00Z,0" + empty_pairs(14) + NO_LETTERS);
}

}  // namespace
}  // namespace ionomonth
