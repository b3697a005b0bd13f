#include "report/statistics_csv.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "support/statistics_rows.h"
#include "support/text_lines.h"

namespace ionomonth {
namespace {

// The row of characteristic k and UT hour h: after the header, 24 rows per characteristic.
const std::string& row_of(const std::vector<std::string>& lines, std::size_t k, std::size_t ut_hour) {
  return lines[1 + (k - 1) * HOURS_PER_DAY + ut_hour];
}

TEST(StatisticsCsvTest, HeaderThenEveryCharacteristicAndHour) {
  MonthStatistics statistics;
  std::string csv;
  write_statistics_csv(statistics, csv);
  const std::vector<std::string> lines = lines_of(csv);
  ASSERT_EQ(lines.size(), 1u + CHARACTERISTIC_COUNT * HOURS_PER_DAY);
  EXPECT_EQ(csv.back(), '\n');
  EXPECT_EQ(lines[0],
            "characteristic,code,unit,hour,count,median,upper_quartile,lower_quartile,quartile_range,upper_decile,"
            "lower_decile,flagged,median_qualifying,median_descriptive");
  EXPECT_EQ(row_of(lines, 1, 0), "foF2,00,MHz,0,0,,,,,,,false,,");
  EXPECT_EQ(row_of(lines, 1, 23), "foF2,00,MHz,23,0,,,,,,,false,,");
  EXPECT_EQ(row_of(lines, 3, 5), "M3000F2,03,,5,0,,,,,,,false,,");
  EXPECT_EQ(row_of(lines, 12, 17), "h'F2,04,km,17,0,,,,,,,false,,");
  EXPECT_EQ(row_of(lines, 14, 23), "h'Es,34,km,23,0,,,,,,,false,,");
}

// A statistic below its minimum count is an empty cell; a computed statistic of 0 is a value.
TEST(StatisticsCsvTest, EmptyCellsWhereAStatisticWasNotComputed) {
  MonthStatistics statistics;
  auto& fof2 = statistics.characteristics[1].hours;
  fof2[24] = statistics_row(10, 73, 80, 69, 84, 65);  // 00 UT
  fof2[1] = statistics_row(1, 53);
  fof2[2] = statistics_row(2, 55);
  fof2[3] = statistics_row(3, 40, 40, 40);
  fof2[4] = statistics_row(9, -5, 12, -14);
  // A median of 0 (a negative and a positive value halved toward zero) is still a median.
  fof2[5] = statistics_row(1, 0);
  auto& m3000 = statistics.characteristics[3].hours;
  m3000[12] = statistics_row(31, 312, 320, 300, 330, 290);
  auto& hf = statistics.characteristics[11].hours;
  hf[6] = statistics_row(3, 250, 260, 240);
  statistics.characteristics[11].slash_free = false;
  std::string csv;
  write_statistics_csv(statistics, csv);
  const std::vector<std::string> lines = lines_of(csv);
  EXPECT_EQ(row_of(lines, 1, 0), "foF2,00,MHz,0,10,7.3,8.0,6.9,1.1,8.4,6.5,false,,");
  EXPECT_EQ(row_of(lines, 1, 1), "foF2,00,MHz,1,1,5.3,,,,,,false,,");
  EXPECT_EQ(row_of(lines, 1, 2), "foF2,00,MHz,2,2,5.5,,,,,,false,,");
  EXPECT_EQ(row_of(lines, 1, 3), "foF2,00,MHz,3,3,4.0,4.0,4.0,0.0,,,false,,");
  EXPECT_EQ(row_of(lines, 1, 4), "foF2,00,MHz,4,9,-0.5,1.2,-1.4,2.6,,,false,,");
  EXPECT_EQ(row_of(lines, 1, 5), "foF2,00,MHz,5,1,0.0,,,,,,false,,");
  EXPECT_EQ(row_of(lines, 1, 6), "foF2,00,MHz,6,0,,,,,,,false,,");
  EXPECT_EQ(row_of(lines, 3, 12), "M3000F2,03,,12,31,3.12,3.20,3.00,0.20,3.30,2.90,false,,");
  EXPECT_EQ(row_of(lines, 11, 6), "h'F,16,km,6,3,250,260,240,20,,,true,,");
  EXPECT_EQ(row_of(lines, 11, 7), "h'F,16,km,7,0,,,,,,,true,,");  // flagged marks the whole characteristic
}

// The median's letters close each row, empty where there are none; a comma or a double quote is quoted.
TEST(StatisticsCsvTest, TheMediansLettersCloseTheRow) {
  MonthStatistics statistics;
  HourlyStatisticsRow& noon = statistics.characteristics[1].hours[12];
  noon = statistics_row(19, 47, 55, 41, 59, 35);
  noon.median_qualifying = 'U';
  noon.median_descriptive = 'F';
  HourlyStatisticsRow& one = statistics.characteristics[1].hours[1];
  one = statistics_row(24, 40, 46, 33, 58, 29);
  one.median_descriptive = 'F';
  HourlyStatisticsRow& two = statistics.characteristics[2].hours[2];
  two = statistics_row(1, 300);
  two.median_qualifying = ',';
  two.median_descriptive = '"';
  std::string csv;
  write_statistics_csv(statistics, csv);
  const std::vector<std::string> lines = lines_of(csv);
  EXPECT_EQ(row_of(lines, 1, 12), "foF2,00,MHz,12,19,4.7,5.5,4.1,1.4,5.9,3.5,false,U,F");
  EXPECT_EQ(row_of(lines, 1, 1), "foF2,00,MHz,1,24,4.0,4.6,3.3,1.3,5.8,2.9,false,,F");
  EXPECT_EQ(row_of(lines, 2, 2), "foF1,10,MHz,2,1,3.00,,,,,,false,\",\",\"\"\"\"");
}

}  // namespace
}  // namespace ionomonth
