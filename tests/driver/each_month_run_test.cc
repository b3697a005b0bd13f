// Runs of the program over every month of a file in one pass (--each-month), against one --month run per month.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "driver/each_month.h"
#include "outputs/month_patterns.h"
#include "support/month_records.h"
#include "support/run_options.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

// The outputs of a month, as patterns; the log is one file.
const std::vector<std::string> PATTERNS = {
    "--report",    "{month}.report", "--listing",          "{month}.listing", "--csv",
    "{month}.csv", "--hourly-csv",   "{month}.hourly.csv", "--soundings-csv", "{month}.soundings.csv",
    "--plot",      "{month}.svg",    "--tabulation",       "{month}.tab"};
const char* const MONTH_FILES[] = {"{month}.report",        "{month}.listing", "{month}.csv", "{month}.hourly.csv",
                                   "{month}.soundings.csv", "{month}.svg",     "{month}.tab"};

// The names of the files in `folder`, but the input.
std::set<std::string> files_in(const TempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    if (entry.path().filename() != "input.txt") names.insert(entry.path().filename().string());
  }
  return names;
}

// Runs --each-month over `input`, then a --month run for each of `months` (YYYY-MM) in a folder of its own, and expects
// every file of the month, and the log, to be the same byte for byte; and no file for any other month.
void expect_each_month_as_month_runs(const std::string& input, const std::vector<std::string>& months) {
  TempFolder pass;
  write_file(pass.file("input.txt"), input);
  const ProgramRun run = run_program(
      IONOMONTH_BINARY, pass.path(),
      joined(joined(INPUT_AND_QUESTIONS_ANSWERED, PATTERNS), {"--each-month", "--log", "pass.log"}), "", true);
  ASSERT_EQ(run.status, 0) << run.err;
  std::set<std::string> expected_files = {"pass.log"};
  for (const std::string& month : months) {
    TempFolder single;
    write_file(single.file("input.txt"), input);
    std::vector<std::string> arguments = joined(INPUT_AND_QUESTIONS_ANSWERED, {"--month", month, "--log", "month.log"});
    for (std::size_t i = 0; i < PATTERNS.size(); i += 2) {
      arguments.push_back(PATTERNS[i]);
      arguments.push_back(month_file_name(PATTERNS[i + 1], std::stoi(month.substr(0, 4)), std::stoi(month.substr(5))));
    }
    const ProgramRun month_run = run_program(IONOMONTH_BINARY, single.path(), arguments, "", true);
    ASSERT_EQ(month_run.status, 0) << month << ": " << month_run.err;
    for (const char* pattern : MONTH_FILES) {
      const std::string name = month_file_name(pattern, std::stoi(month.substr(0, 4)), std::stoi(month.substr(5)));
      expected_files.insert(name);
      EXPECT_NE(read_file(single.file(name)), "") << name;
      EXPECT_EQ(read_file(pass.file(name)), read_file(single.file(name))) << name;
    }
    EXPECT_EQ(read_file(pass.file("pass.log")), read_file(single.file("month.log"))) << month;
  }
  EXPECT_EQ(files_in(pass), expected_files);
}

TEST(EachMonthRunTest, AYearFileGivesTheFilesOfTwelveMonthRuns) {
  TempFolder folder;
  const ProgramRun generated =
      run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(),
                  {"--year", "1996", "--month", "1", "--months", "12", "--days", "4", "year.txt"}, "", true);
  ASSERT_EQ(generated.status, 0) << generated.err;
  std::vector<std::string> months;
  for (int month = 1; month <= 12; ++month) months.push_back(month_file_name("{month}", 1996, month));
  // Each month of the sample file ends with a record of the next: the year's last one is of January 1997.
  months.push_back("1997-01");
  expect_each_month_as_month_runs(read_file(folder.file("year.txt")), months);
}

// A year of 1996 as a station files it, several soundings a day on four days of each month: near every third full
// hour (some within the five minutes of it, some not), two soundings around noon that compete for 12 UT, and 23:57,
// which on a month's last day serves the first midnight of the next month (of January 1997 in December, whose only
// sounding it is: that month is the next year file's, and is not written).
std::vector<RecordTime> year_of_soundings() {
  std::vector<RecordTime> times;
  for (int month = 1; month <= 12; ++month) {
    const int last = month_length(1996, month);
    for (const int day : {1, 2, 16, last}) {
      for (int hour = 0; hour < 24; hour += 3) times.push_back({1996, month, day, hour, (day + hour) % 9, 0});
      times.push_back({1996, month, day, 11, 57, 30});
      times.push_back({1996, month, day, 12, 2, 30});
      times.push_back({1996, month, day, 23, 57, 0});
    }
  }
  return times;
}

TEST(EachMonthRunTest, AYearFileOutOfOrderGivesTheFilesOfItsMonthRuns) {
  std::vector<std::string> months;
  for (int month = 1; month <= 12; ++month) months.push_back(month_file_name("{month}", 1996, month));
  expect_each_month_as_month_runs(records_at(shuffled(year_of_soundings())), months);
}

// Soundings of seven months of three years, each month's edge included: a sounding from 23:55 on the last day of a
// month is filed under the first of the next, across a year's end too.
const std::vector<RecordTime> EDGE_MONTHS = {
    {1995, 12, 30, 0, 2, 0},  {1995, 12, 31, 12, 0, 0},  {1995, 12, 31, 23, 58, 0}, {1996, 1, 1, 0, 3, 0},
    {1996, 1, 1, 12, 0, 0},   {1996, 1, 15, 6, 1, 0},    {1996, 1, 31, 18, 0, 0},   {1996, 1, 31, 23, 55, 0},
    {1996, 2, 1, 0, 0, 0},    {1996, 2, 10, 12, 4, 0},   {1996, 2, 10, 11, 58, 0},  {1996, 2, 29, 23, 54, 59},
    {1996, 2, 29, 23, 57, 0}, {1996, 3, 1, 0, 1, 0},     {1996, 3, 15, 12, 0, 0},   {1996, 3, 15, 12, 0, 0},
    {1996, 3, 31, 23, 56, 0}, {1996, 4, 1, 12, 0, 0},    {1996, 4, 30, 18, 3, 0},   {1996, 5, 1, 24, 0, 0},
    {1996, 6, 1, 12, 60, 0},  {1996, 12, 31, 23, 59, 0}, {1997, 2, 28, 23, 59, 0},  {1997, 3, 2, 6, 0, 0},
};
// The months written of EDGE_MONTHS: hour 24 and minute 60 are impossible times, so May and June 1996 hold none, and
// 31 December 1996 23:59 makes a January 1997 of that evening alone, which is not written; 28 February 1997 23:59
// serves March 1997 beside a sounding of its own.
const std::vector<std::string> EDGE_MONTHS_HELD = {"1995-12", "1996-01", "1996-02", "1996-03", "1996-04", "1997-03"};

TEST(EachMonthRunTest, MonthsInTimeOrderGiveTheFilesOfTheirMonthRuns) {
  expect_each_month_as_month_runs(records_at(EDGE_MONTHS), EDGE_MONTHS_HELD);
}

TEST(EachMonthRunTest, RecordsOutOfOrderGiveTheFilesOfTheirMonthRuns) {
  expect_each_month_as_month_runs(records_at(shuffled(EDGE_MONTHS)), EDGE_MONTHS_HELD);
}

TEST(EachMonthRunTest, MonthsOfAnyFourDigitYearGiveTheFilesOfTheirMonthRuns) {
  // SAO 4 records carry the year in four digits. The evenings of 1899-12-31 and 9999-12-31 serve Januaries that hold
  // nothing else, which are not written: no file is named by the year 10000.
  const std::vector<RecordTime> FAR_YEARS = {
      {0, 1, 1, 0, 1, 0},    {0, 2, 29, 12, 0, 0},    {1899, 12, 31, 12, 0, 0},  {1899, 12, 31, 23, 56, 0},
      {2100, 1, 1, 6, 0, 0}, {9999, 12, 1, 12, 0, 0}, {9999, 12, 31, 23, 58, 0},
  };
  expect_each_month_as_month_runs(records_at(FAR_YEARS, RecordFormat::SAO4),
                                  {"0000-01", "0000-02", "1899-12", "2100-01", "9999-12"});
}

TEST(EachMonthRunTest, TheConsoleHasOneLinePerMonthWritten) {
  TempFolder folder;
  write_file(folder.file("input.txt"), records_at(shuffled(EDGE_MONTHS)));
  const ProgramRun run = run_program(
      IONOMONTH_BINARY, folder.path(),
      joined(INPUT_AND_QUESTIONS_ANSWERED,
             {"--each-month", "--report", "{month}.report", "--listing", "{month}.listing", "--log", "pass.log"}),
      "", true);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            " 1995-12: 2 soundings in 1995-12.report\n"
            " 1996-01: 5 soundings in 1996-01.report\n"
            " 1996-02: 5 soundings in 1996-02.report\n"
            " 1996-03: 4 soundings in 1996-03.report\n"
            " 1996-04: 3 soundings in 1996-04.report\n"
            " 1997-01: only the evening of 1996-12-31 from 23:55; not written\n"
            " 1997-03: 2 soundings in 1997-03.report\n"
            " 24 records were read from 1 file\n"
            " 2 records with an impossible date or time were left out\n");
  EXPECT_EQ(run.err, "");
}

TEST(EachMonthRunTest, ABadCommandLineOpensNothing) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const std::vector<std::string> NAMES = {"--report", "{month}.report", "--listing", "{month}.listing"};
  const Case CASES[] = {
      {{},
       "--each-month needs --report and --listing, each a pattern holding "
       "{month}"},
      {{"--report", "{month}.report"},
       "--each-month needs --report and --listing, each a pattern holding "
       "{month}"},
      {{"--report", "month.report", "--listing", "{month}.listing"},
       "with --each-month the name of --report must hold {month}: "
       "'month.report'"},
      {{"--report", "{month}.report", "--listing", "{month"},
       "with --each-month the name of --listing must hold {month}: '{month'"},
      {joined(NAMES, {"--csv", "month.csv"}), "the name of --csv must hold {month}: 'month.csv'"},
      {joined(NAMES, {"--hourly-csv", "h.csv"}), "the name of --hourly-csv must hold {month}: 'h.csv'"},
      {joined(NAMES, {"--soundings-csv", "s.csv"}), "the name of --soundings-csv must hold {month}: 's.csv'"},
      {joined(NAMES, {"--plot", "month.svg"}), "the name of --plot must hold {month}: 'month.svg'"},
      {joined(NAMES, {"--tabulation", "month.tab"}), "the name of --tabulation must hold {month}: 'month.tab'"},
      {joined(NAMES, {"--log", "{month}.log"}),
       "one log covers the whole run, so the name of --log cannot hold {month}: '{month}.log'"},
      {joined(NAMES, {"--month", "1996-03"}), "--each-month writes every month; it cannot be given with --month"},
      {joined(NAMES, {"--log", "1996-03.report"}),
       "--log '1996-03.report' is a name that --report '{month}.report' gives a month"},
      {joined(NAMES, {"--log", "./old/../2024-12.listing"}),
       "--log './old/../2024-12.listing' is a name that --listing '{month}.listing' gives a month"},
      {joined(NAMES, {"--input", "1996-03.listing"}),
       "--input '1996-03.listing' is a name that --listing '{month}.listing' gives a month"},
  };
  for (const Case& c : CASES) {
    TempFolder folder;
    write_file(folder.file("input.txt"), records_at(EDGE_MONTHS));
    const ProgramRun run =
        run_program(IONOMONTH_BINARY, folder.path(),
                    joined(joined(INPUT_AND_QUESTIONS_ANSWERED, {"--each-month"}), c.arguments), "", true);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Try 'ionomonth --help'"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(files_in(folder), std::set<std::string>()) << c.message;
  }
}

TEST(EachMonthRunTest, AMonthInANameThatNoMonthReplacesIsABadCommandLine) {
  // Without --each-month every name is one file, and so, in any run, are the inputs and the arguments: a name
  // holding {month} would make a file of that literal name, or look for one.
  struct Case {
    bool each_month;
    std::vector<std::string> arguments;  // after the answers and the names of the report, the log and the listing
    std::string message;
  };
  const std::string WITHOUT = "without --each-month the name of ";
  const std::string INPUT = "--input names one file or folder, so it cannot hold {month}: ";
  const std::string ARGUMENT = "an argument names one file, so it cannot hold {month}: ";
  const Case CASES[] = {
      {false, {"--report", "pt-{month}.r"}, WITHOUT + "--report cannot hold {month}: 'pt-{month}.r'"},
      {false, {"--listing", "{month}/listing"}, WITHOUT + "--listing cannot hold {month}: '{month}/listing'"},
      {false, {"--csv", "{month}.csv"}, WITHOUT + "--csv cannot hold {month}: '{month}.csv'"},
      {false, {"--hourly-csv", "h{month}"}, WITHOUT + "--hourly-csv cannot hold {month}: 'h{month}'"},
      {false, {"--soundings-csv", "s{month}"}, WITHOUT + "--soundings-csv cannot hold {month}: 's{month}'"},
      {false, {"--plot", "{month}{month}.svg"}, WITHOUT + "--plot cannot hold {month}: '{month}{month}.svg'"},
      {false,
       {"--log", "{month}.log"},
       "one log covers the whole run, so the name of --log cannot hold {month}: '{month}.log'"},
      {false, {"--input", "in-{month}.txt"}, INPUT + "'in-{month}.txt'"},
      {true, {"--input", "in-{month}.txt"}, INPUT + "'in-{month}.txt'"},
      {false, {"pt-{month}.r"}, ARGUMENT + "'pt-{month}.r'"},
      {false, {"--", "{month}"}, ARGUMENT + "'{month}'"},
      {true, {"more.txt", "pt-{month}.r"}, ARGUMENT + "'pt-{month}.r'"},
      {false, {"bad\x1b{month}"}, ARGUMENT + "'bad\\x1b{month}'"},
  };
  for (const Case& c : CASES) {
    TempFolder folder;
    write_file(folder.file("input.txt"), records_at(EDGE_MONTHS));
    const std::vector<std::string> names =
        c.each_month
            ? std::vector<std::string>{"--each-month",    "--report", "{month}.report", "--listing",
                                       "{month}.listing", "--log",    "pass.log"}
            : std::vector<std::string>{"--report", "report.txt", "--listing", "listing.txt", "--log", "log.txt"};
    const ProgramRun run = run_program(IONOMONTH_BINARY, folder.path(),
                                       joined(joined(INPUT_AND_QUESTIONS_ANSWERED, names), c.arguments), "", true);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.err, "ionomonth: " + c.message + "\nTry 'ionomonth --help' for more information.\n");
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(files_in(folder), std::set<std::string>()) << c.message;
  }
}

TEST(EachMonthRunTest, ALogNameThatNoPatternGivesIsTaken) {
  for (const char* log : {"1996-3.report", "1996-03.report.old", "x1996-03.report", "1996_03.report", "report"}) {
    TempFolder folder;
    write_file(folder.file("input.txt"), records_at(EDGE_MONTHS));
    const ProgramRun run = run_program(
        IONOMONTH_BINARY, folder.path(),
        joined(INPUT_AND_QUESTIONS_ANSWERED,
               {"--each-month", "--report", "{month}.report", "--listing", "{month}.listing", "--log", log}),
        "", true);
    EXPECT_EQ(run.status, 0) << log << ": " << run.err;
    EXPECT_NE(read_file(folder.file(log)), "") << log;
  }
}

TEST(EachMonthRunTest, AMonthThatCannotBeWrittenLeavesEveryFileAsItWas) {
  TempFolder folder;
  write_file(folder.file("input.txt"), records_at(EDGE_MONTHS));
  // The first month's folder is there, the second's is not: December 1995 is written before January 1996 fails.
  fs::create_directory(folder.file("1995-12"));
  write_file(folder.file("1995-12/month.report"), "the report before\n");
  write_file(folder.file("pass.log"), "the log before\n");
  const ProgramRun run = run_program(
      IONOMONTH_BINARY, folder.path(),
      joined(INPUT_AND_QUESTIONS_ANSWERED,
             {"--each-month", "--report", "{month}/month.report", "--listing", "{month}.listing", "--log", "pass.log"}),
      "", true);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot open report file 1996-01/month.report: "), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "") << "no closing line for a month whose files were not written";
  EXPECT_EQ(read_file(folder.file("1995-12/month.report")), "the report before\n");
  EXPECT_EQ(read_file(folder.file("pass.log")), "the log before\n");
  EXPECT_EQ(files_in(folder), (std::set<std::string>{"1995-12", "pass.log"}));
  std::set<std::string> in_month_folder;
  for (const auto& entry : fs::directory_iterator(folder.file("1995-12"))) {
    in_month_folder.insert(entry.path().filename().string());
  }
  EXPECT_EQ(in_month_folder, std::set<std::string>{"month.report"});
}

TEST(EachMonthRunTest, AMissingFolderStopsThePassBeforeAnyRecordIsRead) {
  struct Case {
    std::vector<std::string> patterns;
    std::string message;
  };
  const std::vector<std::string> NAMES = {"--report", "{month}.report", "--listing", "{month}.listing"};
  const Case CASES[] = {
      {{"--report", "out/{month}.report", "--listing", "{month}.listing"},
       "ionomonth: cannot open the folder of --report 'out/{month}.report': No such file or directory\n"},
      {joined(NAMES, {"--plot", "plots/x{month}/month.svg"}),
       "ionomonth: cannot open the folder of --plot 'plots/x{month}/month.svg': No such file or directory\n"},
      {joined(NAMES, {"--csv", "input.txt/{month}.csv"}),
       "ionomonth: cannot open the folder of --csv 'input.txt/{month}.csv': Not a directory\n"},
  };
  for (const Case& c : CASES) {
    TempFolder folder;
    // A first line that cannot be read: reading it would stop the run with another message.
    write_file(folder.file("input.txt"), "x\n" + records_at(EDGE_MONTHS));
    const ProgramRun run = run_program(
        IONOMONTH_BINARY, folder.path(),
        joined(joined(INPUT_AND_QUESTIONS_ANSWERED, c.patterns), {"--each-month", "--log", "pass.log"}), "", true);
    EXPECT_EQ(run.status, 1) << c.message;
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(files_in(folder), std::set<std::string>()) << c.message;
  }
}

TEST(EachMonthRunTest, AnInputWithoutSoundingsWritesTheLogAlone) {
  TempFolder folder;
  write_file(folder.file("input.txt"), records_at({{1996, 5, 1, 24, 0, 0}}));
  const ProgramRun run = run_program(
      IONOMONTH_BINARY, folder.path(),
      joined(INPUT_AND_QUESTIONS_ANSWERED,
             {"--each-month", "--report", "{month}.report", "--listing", "{month}.listing", "--log", "pass.log"}),
      "", true);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, " 1 record was read from 1 file\n 1 record with an impossible date or time was left out\n");
  EXPECT_EQ(run.err, "ionomonth: warning: no sounding was stored; no month was written\n");
  EXPECT_EQ(files_in(folder), std::set<std::string>{"pass.log"});
  EXPECT_EQ(read_file(folder.file("pass.log")), "     ionogram #, yr,day,hour:    1 1996  122   24\n");
}

// Year files as stations keep them, the evening of 31 December at the end of one year's file, and the pass of a
// station over its year files in order, one --each-month run with several --input.
TEST(EachMonthRunTest, YearFilesInOnePassJoinAtTheirMidnight) {
  const std::vector<RecordTime> year_1996 = {
      {1996, 12, 30, 12, 0, 0}, {1996, 12, 31, 12, 0, 0}, {1996, 12, 31, 23, 57, 0}};
  const std::vector<RecordTime> year_1997 = {{1997, 1, 1, 12, 0, 0}, {1997, 1, 2, 0, 2, 0}, {1997, 2, 1, 6, 0, 0}};
  TempFolder folder;
  write_file(folder.file("1996.txt"), records_at(year_1996));
  write_file(folder.file("1997.txt"), records_at(year_1997));
  const std::vector<std::string> patterns = {"--each-month", "--report", "out/{month}.report", "--listing",
                                             "out/{month}.listing"};
  fs::create_directory(folder.file("out"));
  // A year file alone: its January evening is not written, and the line says so.
  const ProgramRun alone =
      run_program(IONOMONTH_BINARY, folder.path(),
                  joined(joined({"--input", "1996.txt", "--log", "1996.log"}, QUESTIONS_ANSWERED), patterns), "", true);
  ASSERT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(alone.out,
            " 1996-12: 2 soundings in out/1996-12.report\n"
            " 1997-01: only the evening of 1996-12-31 from 23:55; not written\n"
            " 3 records were read from 1 file\n");
  EXPECT_FALSE(file_exists(folder.file("out/1997-01.report")));
  // Both year files in one pass: January 1997 once, the evening of 31 December in its first slot, serving its first
  // midnight, as a --month run over both files gives it.
  const ProgramRun both = run_program(
      IONOMONTH_BINARY, folder.path(),
      joined(joined({"--input", "1996.txt", "--input", "1997.txt", "--log", "both.log"}, QUESTIONS_ANSWERED), patterns),
      "", true);
  ASSERT_EQ(both.status, 0) << both.err;
  EXPECT_EQ(both.out,
            " 1996-12: 2 soundings in out/1996-12.report\n"
            " 1997-01: 3 soundings in out/1997-01.report\n"
            " 1997-02: 1 sounding in out/1997-02.report\n"
            " 6 records were read from 2 files\n");
  const ProgramRun january =
      run_program(IONOMONTH_BINARY, folder.path(),
                  joined({"--input", "1996.txt", "--input", "1997.txt", "--month", "1997-01", "--report",
                          "january.report", "--log", "january.log", "--listing", "january.listing"},
                         QUESTIONS_ANSWERED),
                  "", true);
  ASSERT_EQ(january.status, 0) << january.err;
  EXPECT_EQ(read_file(folder.file("out/1997-01.report")), read_file(folder.file("january.report")));
  EXPECT_EQ(read_file(folder.file("out/1997-01.listing")), read_file(folder.file("january.listing")));
  // The listing's first day: slot 1 (31 December 23:57) serves hour 24, slot 2 (12:00) hour 12.
  const std::string listing = read_file(folder.file("january.listing"));
  EXPECT_NE(listing.find("\n    0  0  0  0  0  0  0  0  0  0  0  2  0  0  0  0  0  0  0  0  0  0  0  1\n"),
            std::string::npos)
      << listing;
}

}  // namespace
}  // namespace ionomonth
