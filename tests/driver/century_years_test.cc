// The years divisible by 100 and not by 400 (1900, 2100), which SAO 4 prefaces and --month reach, through the whole
// program: they are common years, with a February of 28 days and no 29 February, so that the day 060 of their
// prefaces is 1 March and their day 366 is no day at all.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "record_writer.h"
#include "support/run_options.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

// A preface's date and time: the day of the year and the month and day of the month that it states beside it.
struct PrefaceTime {
  int day_of_year, month, day, hour, minute;
};

// The soundings of one year, the same days of the year in any year: 1 February and 28 February at noon; 28 February
// 23:57, which serves the next day's midnight; day 060 stated as 29 February, a lie in a common year; day 060 stated
// as 1 March; 31 December at noon; and day 366 stated as 31 December, which a common year does not have.
const PrefaceTime YEAR[] = {{32, 2, 1, 12, 0}, {59, 2, 28, 12, 0},   {59, 2, 28, 23, 57}, {60, 2, 29, 12, 0},
                            {60, 3, 1, 12, 0}, {365, 12, 31, 12, 0}, {366, 12, 31, 12, 0}};

// An SAO 4 record at `time` of `year`, with a foF2 of its own.
std::string preface_record(int year, const PrefaceTime& time, int serial) {
  RecordWriter writer(RecordFormat::SAO4);
  writer.set_group(1, {1.0, 0.0, 51.6, 359.4, 0.0, 0.0});
  writer.set_text("Eastmoor Field routine sounding");
  writer.set_preface("FF", year, time.day_of_year, time.hour, time.minute, 0, "", time.month, time.day);
  std::vector<double> values(24, 0.0);
  values[0] = 4.0 + 0.1 * serial;  // foF2
  values[23] = 3000.0;
  writer.set_group(4, values);
  writer.set_group(41, std::vector<double>(14, 1.0));
  std::string out;
  writer.append_to(out);
  return out;
}

std::string year_of_records(int year) {
  std::string records;
  int serial = 0;
  for (const PrefaceTime& time : YEAR) records += preface_record(year, time, ++serial);
  return records;
}

// The files that a pass over every month of the records of `year` writes, by name.
std::map<std::string, std::string> each_month_files(int year) {
  TempFolder folder;
  write_file(folder.file("input.txt"), year_of_records(year));
  const ProgramRun run = run_program(
      IONOMONTH_BINARY, folder.path(),
      joined(INPUT_AND_QUESTIONS_ANSWERED, {"--each-month", "--log", "pass.log", "--report", "{month}.report",
                                            "--listing", "{month}.listing", "--csv", "{month}.csv", "--hourly-csv",
                                            "{month}.hourly.csv", "--soundings-csv", "{month}.soundings.csv"}),
      "", true);
  EXPECT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name != "input.txt") files[name] = read_file(entry.path().string());
  }
  return files;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TEST(CenturyYearsTest, ACenturyYearOutsideTheFourHundredsIsWrittenAsTheCommonYearBefore) {
  // 1899 and 2099 are common years by every rule: the soundings of the same days of the year give the same months
  // in 1900 and 2100, the year apart. February, March (with 28 February 23:57 on its first day) and December.
  for (const auto& [year, common] : {std::pair{1900, 1899}, std::pair{2100, 2099}}) {
    SCOPED_TRACE(year);
    const std::map<std::string, std::string> century = each_month_files(year);
    const std::map<std::string, std::string> before = each_month_files(common);
    ASSERT_EQ(before.size(), 1 + 3 * 5u) << "the log and five files of each of three months";
    for (const auto& [name, bytes] : before) {
      const std::string name_then = replaced(name, std::to_string(common), std::to_string(year));
      ASSERT_EQ(century.count(name_then), 1u) << name_then;
      EXPECT_EQ(century.at(name_then), replaced(bytes, std::to_string(common), std::to_string(year))) << name_then;
    }
    EXPECT_EQ(century.size(), before.size());
  }
}

TEST(CenturyYearsTest, FebruaryHasTwentyEightDaysAndDaySixtyIsTheFirstOfMarch) {
  // The report's counts lines (30I4): year, month, days of the month, 14, the month's soundings, then the soundings
  // of days 1 to 25, and on the next line days 26 to 31. February: 1 and 28 February at noon (28 February 23:57
  // serves 1 March, and day 060 as 29 February is an impossible time). March: that sounding and day 060 at noon, on
  // its first day. December: the 31st at noon, day 366 being none.
  const auto counts = [](int year, int month, int days, int total, std::map<int, int> per_day) {
    std::string lines;
    const auto i4 = [&lines](int n) {
      char field[16];
      std::snprintf(field, sizeof field, "%4d", n);
      lines += field;
    };
    for (const int n : {year, month, days, 14, total}) i4(n);
    for (int day = 1; day <= 31; ++day) {
      i4(per_day[day]);
      if (day == 25) lines += '\n';
    }
    return lines + '\n';
  };
  struct Case {
    int year;
    const char* month;
    std::string lines;
  };
  const Case CASES[] = {
      {1900, "1900-02", counts(1900, 2, 28, 2, {{1, 1}, {28, 1}})},
      {1900, "1900-03", counts(1900, 3, 31, 2, {{1, 2}})},
      {1900, "1900-12", counts(1900, 12, 31, 1, {{31, 1}})},
      {2100, "2100-02", counts(2100, 2, 28, 2, {{1, 1}, {28, 1}})},
      {2100, "2100-03", counts(2100, 3, 31, 2, {{1, 2}})},
      {2100, "2100-12", counts(2100, 12, 31, 1, {{31, 1}})},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.month);
    TempFolder folder;
    write_file(folder.file("input.txt"), year_of_records(c.year));
    const ProgramRun run = run_program(
        IONOMONTH_BINARY, folder.path(),
        joined(INPUT_AND_QUESTIONS_ANSWERED,
               {"--month", c.month, "--report", "report.txt", "--log", "log.txt", "--listing", "listing.txt"}),
        "", true);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string report = read_file(folder.file("report.txt"));
    const std::size_t second_line = report.find('\n') + 1;
    EXPECT_EQ(report.substr(second_line, c.lines.size()), c.lines);
    // Every record is logged, the impossible ones too: day 366 as well as day 060.
    const std::string log = read_file(folder.file("log.txt"));
    const std::string day_366 = std::to_string(c.year).append("  366   12\n");
    EXPECT_NE(log.find(day_366), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace ionomonth
