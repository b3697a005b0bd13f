/*
 * Checks the lines that write_report_header puts at the head of a report: names and constants, day
 * counts, then the names, units and codes of the characteristics. header_with builds a header in
 * which only the constants and label choices vary, and header_lines renders it and splits the text
 * into lines. Two tests compare all the lines; the other two cut single columns out of the first
 * line, so they depend on its fixed widths.
 */
#include "report/report_header.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/month_fixture.h"
#include "support/text_lines.h"

namespace ionomonth {
namespace {

// 30 characters each, as the dialogue pads them.
constexpr std::string_view STATION = "Station Alpha                 ";
constexpr std::string_view SYSTEM = "Sounder Mark 4                ";

// Year and month are fixed to February 1996, which goes with a store of 29 days; a test of another
// month has to set them itself.
ReportHeader header_with(float constant3, float constant4, int scaling_type = 1, int editing_status = 1) {
  return {.station_name = STATION,
          .system_name = SYSTEM,
          .scaling_type = scaling_type,
          .editing_status = editing_status,
          .constant3 = constant3,
          .constant4 = constant4,
          .report_year = 1996,
          .report_month = 2};
}

std::vector<std::string> header_lines(const ReportHeader& header, const MonthStore& store) {
  std::string report;
  write_report_header(header, store, report);
  return lines_of(report);
}

// Each name is right-aligned in ten columns. Twelve fill a line of 120, so the last two of the
// fourteen go onto a line of their own.
const std::string NAMES_FIRST_TWELVE =
    "      foF2      foF1   M3000F2 MUF3000F2      fmin      foEs      fmnF      fmnE       foE       fxI       h'F"
    "      h'F2";
const std::string NAMES_LAST_TWO = "       h'E      h'Es";
const std::string UNITS_FIRST_TWELVE =
    "   0.1 MHz  0.01 MHz      0.01   0.1 MHz   0.1 MHz   0.1 MHz   0.1 MHz   0.1 MHz  0.01 MHz   0.1 MHz    1.0 km"
    "    1.0 km";
const std::string UNITS_LAST_TWO = "    1.0 km    1.0 km";
// Two digits for each of the fourteen characteristics, without separators: 28 columns.
const std::string CODES = "0010030742308081205116042434";

TEST(ReportHeaderTest, HeaderCountsAndCatalogueLinesOfAMonth) {
  ASSERT_EQ(STATION.size(), 30u);
  ASSERT_EQ(SYSTEM.size(), 30u);
  auto store = make_month(29);
  // Each day's count is its own number, so a count printed in the wrong place would show.
  for (int day = 1; day <= MAX_DAYS; ++day) store->measurements_per_day[day] = static_cast<std::int16_t>(day);
  // Days 30 and 31 are printed but lie after the month's end, so the total is 1 + ... + 29 = 435.
  const std::vector<std::string> expected = {
      std::string(STATION) + "  -34" + "0000" + "-34.7" + "  3.0" + " Automatic" + "     Mixed" + std::string(SYSTEM),
      "1996   2  29  14 435   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15  16  17  18  19  20  21  22"
      "  23  24  25",
      "  26  27  28  29  30  31",
      NAMES_FIRST_TWELVE,
      NAMES_LAST_TWO,
      UNITS_FIRST_TWELVE,
      UNITS_LAST_TWO,
      CODES,
  };
  const std::vector<std::string> lines = header_lines(header_with(-34.7f, 3.0f, 2, 3), *store);
  EXPECT_EQ(lines, expected);
  ASSERT_FALSE(lines.empty());
  // 30 for the station, 5 + 4 + 5 + 5 for the constants, 10 + 10 for the labels and 30 for the
  // system.
  EXPECT_EQ(lines[0].size(), 99u);
  // Five leading fields and 25 day counts of four columns each; the other six days go to the next
  // line.
  EXPECT_EQ(lines[1].size(), 120u);
}

TEST(ReportHeaderTest, EmptyMonthShowsZeros) {
  auto store = make_month(0);
  ReportHeader header = header_with(0.0f, 0.0f);
  // An empty month has no date, and the zeros are printed like other numbers. The number of
  // characteristics stays 14.
  header.report_year = 0;
  header.report_month = 0;
  const std::vector<std::string> expected = {
      std::string(STATION) + "    0" + "0000" + "  0.0" + "  0.0" + "    Manual" + "    Edited" + std::string(SYSTEM),
      "   0   0   0  14   0" + repeated("   0", 25),
      repeated("   0", 6),
      NAMES_FIRST_TWELVE,
      NAMES_LAST_TWO,
      UNITS_FIRST_TWELVE,
      UNITS_LAST_TWO,
      CODES,
  };
  EXPECT_EQ(header_lines(header, *store), expected);
}

TEST(ReportHeaderTest, ConstantCellIsTheTruncatedIntegerPartOrAsterisks) {
  struct Case {
    float constant3;
    const char* constant_cell;  // columns 31-35
    const char* fixed;          // columns 40-44
  };
  const float INFINITE = std::numeric_limits<float>::infinity();
  // The two cells treat a value differently: 5.99 is cut to 5 in the first but rounded to 6.0 in
  // the second, and -0.5 loses its sign only in the first. The first has three columns for the
  // number after two blanks, so 999 and -99 fit while 1000 and -100 do not. In the second, -99.9
  // just fits its five columns and -100.0 does not.
  const Case CASES[] = {
      {-34.7f, "  -34", "-34.7"},   {0.0f, "    0", "  0.0"},
      {-0.5f, "    0", " -0.5"},    {5.99f, "    5", "  6.0"},
      {999.9f, "  999", "999.9"},   {-99.9f, "  -99", "-99.9"},
      {1000.0f, "  ***", "*****"},  {-100.0f, "  ***", "*****"},
      {1e30f, "  ***", "*****"},    {-1e30f, "  ***", "*****"},
      {INFINITE, "  ***", "*****"}, {std::numeric_limits<float>::quiet_NaN(), "  ***", "*****"},
  };
  auto store = make_month(31);
  for (const Case& c : CASES) {
    const std::vector<std::string> lines = header_lines(header_with(c.constant3, 1.5f), *store);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(30, 5), c.constant_cell) << c.constant3;
    EXPECT_EQ(lines[0].substr(35, 4), "0000") << c.constant3;
    EXPECT_EQ(lines[0].substr(39, 5), c.fixed) << c.constant3;
    // The second constant keeps its own cell, whatever happens to the first.
    EXPECT_EQ(lines[0].substr(44, 5), "  1.5") << c.constant3;
  }
}

TEST(ReportHeaderTest, ScalingAndEditingLabels) {
  struct Case {
    int scaling_type;
    int editing_status;
    const char* labels;  // columns 50-69
  };
  // Both labels are right-aligned in ten columns. "Non-Edited" fills all of its ten, so no blank
  // parts it from the label before.
  const Case CASES[] = {
      {1, 1, "    Manual    Edited"},
      {1, 2, "    ManualNon-Edited"},
      {2, 3, " Automatic     Mixed"},
  };
  auto store = make_month(31);
  for (const Case& c : CASES) {
    const std::vector<std::string> lines =
        header_lines(header_with(0.0f, 0.0f, c.scaling_type, c.editing_status), *store);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].substr(49, 20), c.labels) << c.scaling_type << ", " << c.editing_status;
    // The labels end at column 69, and the system name takes the rest of the line with its padding
    // kept.
    EXPECT_EQ(lines[0].substr(69), SYSTEM);
  }
}

}  // namespace
}  // namespace ionomonth
