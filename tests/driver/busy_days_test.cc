// Days of a station that sounds every minute or faster: every sounding of a day is kept up to the widest count that the
// report prints, and the fields too narrow for what such a month holds print asterisks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_writer.h"
#include "support/run_options.h"
#include "support/small_records.h"
#include "support/temp_folder.h"
#include "support/text_lines.h"

namespace ionomonth {
namespace {

// Every question answered by an option, the input `input`, and the statistics CSV month.csv.
std::vector<std::string> with_input(const std::string& input) {
  return joined(joined({"--input", input}, NAMED_OUTPUTS), joined({"--csv", "month.csv"}, QUESTIONS_ANSWERED));
}

TEST(BusyDaysTest, AMonthOfASoundingEveryMinuteKeepsEverySounding) {
  TempFolder folder;
  ASSERT_EQ(
      run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), {"--days", "8", "--cadence", "1", "month.txt"}, "").status,
      0);
  const ProgramRun run = run_program(IONOMONTH_BINARY, folder.path(), with_input("month.txt"), "", true);
  ASSERT_EQ(run.status, 0) << run.err;
  // Every record is stored (the 23:55 and later ones of the eighth day under the ninth): one log line each, but for
  // the record of the next month at the end. The counts lines give days 1 to 25, then 26 to 31.
  const std::vector<std::string> log = lines_of(read_file(folder.file("log.txt")));
  const std::vector<std::string> report = lines_of(read_file(folder.file("report.txt")));
  ASSERT_GE(report.size(), 3u);
  const std::string counts = report[1].substr(20) + report[2];
  int stored = 0;
  for (std::size_t day = 0; day < 31; ++day) stored += std::stoi(counts.substr(4 * day, 4));
  for (std::size_t day = 0; day < 8; ++day) EXPECT_GT(std::stoi(counts.substr(4 * day, 4)), 1300) << day + 1;
  EXPECT_EQ(stored, static_cast<int>(log.size()) - 1);
  // The month's total, past 9999, fills its four columns with asterisks; the days' counts beside it print.
  ASSERT_GT(stored, 9999);
  EXPECT_EQ(report[1].substr(16, 4), "****");
  // Slot numbers past 999 fill the listing's three columns with asterisks: the late hours of every day.
  const std::vector<std::string> listing = lines_of(read_file(folder.file("listing.txt")));
  ASSERT_GE(listing.size(), 3u);
  const std::string& day_one = listing[2];
  for (std::size_t hour = 1; hour <= 14; ++hour) {  // a sounding a minute: slots below 900
    EXPECT_NE(day_one.substr(2 + 3 * (hour - 1), 3), "***") << "hour " << hour << ": " << day_one;
  }
  for (std::size_t hour = 19; hour <= 23; ++hour) {  // slots past 1 040
    EXPECT_EQ(day_one.substr(2 + 3 * (hour - 1), 3), "***") << "hour " << hour << ": " << day_one;
  }
  // Every hour of the day has its statistics: foF2 has the values of at least the eight days at each of the 24 hours.
  const std::vector<std::string> csv = lines_of(read_file(folder.file("month.csv")));
  for (std::size_t hour = 0; hour < 24; ++hour) {
    const std::string prefix = "foF2,00,MHz," + std::to_string(hour) + ",";
    ASSERT_EQ(csv[1 + hour].rfind(prefix, 0), 0u) << csv[1 + hour];
    EXPECT_GE(std::stoi(csv[1 + hour].substr(prefix.size())), 8) << csv[1 + hour];
  }
}

TEST(BusyDaysTest, ADayOfMoreThan9999SoundingsKeepsTheFirst9999AndSaysSo) {
  TempFolder folder;
  std::string records;
  // 10 001 soundings of 1 February 2023, one every eight seconds from midnight.
  for (int i = 0; i < 10001; ++i) {
    RecordWriter writer;
    writer.set_timestamp(23, 32, i * 8 / 3600, i * 8 / 60 % 60, i * 8 % 60);
    writer.set_group(4, {5.5});
    writer.append_to(records);
  }
  write_file(folder.file("month.txt"), records);
  const ProgramRun run = run_program(IONOMONTH_BINARY, folder.path(), with_input("month.txt"), "", true);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            " Warning: day 1 has more than 9999 soundings; the later ones are not stored\n"
            " 10001 records were read from 1 file\n"
            " 2 soundings were left out of days already full\n");
  const std::vector<std::string> report = lines_of(read_file(folder.file("report.txt")));
  ASSERT_GE(report.size(), 2u);
  EXPECT_EQ(report[1].substr(0, 24), "2023   2  28  1499999999");  // the month's total is the day's
  EXPECT_EQ(lines_of(read_file(folder.file("log.txt"))).size(), 10001u);
}

}  // namespace
}  // namespace ionomonth
