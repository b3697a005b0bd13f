#include "report/tabulation.h"

#include <gtest/gtest.h>

#include "support/month_fixture.h"
#include "support/text_lines.h"

namespace ionomonth {
namespace {

const std::string STATION = "Eastmoor Field                ";  // 30 bytes, as the dialogue keeps it

// A month without any record: no day lines, and a title without month and year.
TEST(TabulationTest, AMonthWithoutRecordsHasTitlesHoursAndStatisticsLinesOnly) {
  const auto store = make_month(0);
  std::string out;
  write_tabulation(*store, HourlyIonogram{}, MonthStatistics{}, {STATION, 0, 0}, out);
  const std::vector<std::string> lines = lines_of(out);
  ASSERT_EQ(lines.size(), 28u * 6u + 27u);
  EXPECT_EQ(lines[0], std::string(16, ' ') + STATION + "  foF2       00  0.1 MHz       UT");
  EXPECT_EQ(lines[2], "CNT" + repeated("   0  ", 12) + " CNT");
  EXPECT_EQ(lines[3], "MED" + std::string(73, ' ') + "MED");
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7].substr(0, 16), std::string(16, ' '));
  EXPECT_EQ(lines.back(), " LQ" + std::string(73, ' ') + " LQ");
  EXPECT_EQ(lines[27 * 7].substr(48), "h'Es       34  1.0 km        UT");
  for (const std::string& line : lines) {
    EXPECT_TRUE(line.empty() || line.size() == 79u) << line;
  }
}

// Values as the report's three-column fields print them, and letters that are none shown as blanks.
TEST(TabulationTest, CellsOfNegativeWideAndUnlettered) {
  struct Case {
    std::int16_t value;
    char qualifying, descriptive;
    const char* cell;
  };
  const Case CASES[] = {{-5, 'U', 'F', "  -5UF"},        {-100, ' ', ' ', " ***  "},     {999, '\t', '/', " 999  "},
                        {NO_VALUE, '\0', 'B', "     B"}, {NO_VALUE, '/', '/', "      "}, {7, ',', '"', "   7,\""}};
  for (const Case& c : CASES) {
    const auto store = make_month(1);
    const int slot = add_sounding(*store, 1, 30000, c.value);
    store->qualifying[FIXTURE_CHARACTERISTIC][1][slot] = c.qualifying;
    store->descriptive[FIXTURE_CHARACTERISTIC][1][slot] = c.descriptive;
    HourlyIonogram hourly{};
    hourly[1][3] = static_cast<std::int16_t>(slot);
    std::string out;
    write_tabulation(*store, hourly, MonthStatistics{}, {STATION, 2024, 5}, out);
    const std::vector<std::string> lines = lines_of(out);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(0, 16), "May 2024        ");
    EXPECT_EQ(lines[2].substr(3 + 3 * 6, 6), c.cell) << c.value;  // 03 UT, the fourth cell of day 1
  }
}

}  // namespace
}  // namespace ionomonth
