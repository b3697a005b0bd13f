// The sample generator's command line: --help describes every option and exits 0, a bad command line exits 2 with
// the usage on standard error, and neither writes a file. Its SAO 4 months: the soundings of the month it writes in
// the older layout, in records shaped like those of a digisonde of today, whose distance of 9999 is 3000 km.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reader/record_reader.h"
#include "store/catalogue.h"
#include "support/run_options.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

TEST(MakeSampleMonthTest, HelpNamesEveryOptionAndWritesNothing) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--seed", "3", "--help", "month.txt"}}) {
    TempFolder folder;
    const ProgramRun run = run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), arguments, "");
    EXPECT_EQ(run.status, 0) << arguments[0];
    EXPECT_EQ(run.err, "") << arguments[0];
    EXPECT_EQ(run.out.rfind("Usage: make_sample_month [OPTION]... OUTPUT\n", 0), 0u) << run.out;
    for (const char* option : {"--seed N", "--year YYYY", "--month M", "--months N", "--days N", "--cadence MINUTES",
                               "--maximal", "--varied", "--sao4", "-h, --help"}) {
      EXPECT_NE(run.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    }
    EXPECT_FALSE(file_exists(folder.file("month.txt")));
  }
}

TEST(MakeSampleMonthTest, ABadCommandLineExitsTwoWithTheUsage) {
  const std::vector<std::vector<std::string>> CASES = {
      {"--bogus", "month.txt"},
      {"month.txt", "--seed"},
      {},
      {"a.txt", "b.txt"},
      {"--month", "13", "month.txt"},
      {"--maximal", "--varied", "month.txt"},
      {"--sao4", "--maximal", "month.txt"},
      {"--bogus", "--help"},
  };
  for (const std::vector<std::string>& arguments : CASES) {
    TempFolder folder;
    const ProgramRun run = run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), arguments, "");
    const std::string name = arguments.empty() ? "(no argument)" : arguments[0];
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_EQ(run.out, "") << name;
    EXPECT_EQ(run.err.rfind("usage: make_sample_month ", 0), 0u) << name << ": " << run.err;
    EXPECT_NE(run.err.find("make_sample_month --help"), std::string::npos) << name;
    EXPECT_FALSE(file_exists(folder.file("month.txt"))) << name;
  }
}

// The statistics CSV without the median's letters, its last two columns, which only SAO 4 records give.
std::string without_median_letters(const std::string& csv) {
  std::string kept;
  std::size_t commas = 0;
  for (const char c : csv) {
    if (c == '\n') commas = 0;
    if (c == ',' && ++commas > 11) continue;
    if (commas <= 11) kept += c;
  }
  return kept;
}

// The report, log, listing and statistics of `month`, a file of `folder`, the statistics without the median's
// letters.
std::string outputs_of(const TempFolder& folder, const std::string& month) {
  const ProgramRun run = run_program(IONOMONTH_BINARY, folder.path(),
                                     joined({"--input", month, "--report", month + ".report", "--log", month + ".log",
                                             "--listing", month + ".listing", "--csv", month + ".csv"},
                                            QUESTIONS_ANSWERED),
                                     "", true);
  EXPECT_EQ(run.status, 0) << run.err;
  std::string outputs = run.out + run.err;
  for (const char* kind : {".report", ".log", ".listing"}) outputs += read_file(folder.file(month + kind));
  return outputs + without_median_letters(read_file(folder.file(month + ".csv")));
}

struct DistanceCounts {
  int records = 0;
  int no_value = 0;  // distance 9999
  int standard = 0;  // distance 3000
};

// How many records of `text` there are, and how many give each distance.
DistanceCounts distances_of(const std::string& text) {
  DistanceCounts counts;
  LineSource source{std::string_view(text)};
  auto record = std::make_unique<IonogramRecord>();
  FieldError error;
  while (read_ionogram_record(source, *record, error) == ReadResult::RECORD) {
    ++counts.records;
    const float distance = record->scaled_values[DISTANCE_POSITION];
    if (distance == 9999.0f) ++counts.no_value;
    if (distance == 3000.0f) ++counts.standard;
  }
  EXPECT_TRUE(error.text.empty()) << error.text;
  return counts;
}

TEST(MakeSampleMonthTest, AnSao4MonthHoldsTheSoundingsOfTheOlderOne) {
  TempFolder folder;
  const std::vector<std::vector<std::string>> MONTHS = {{"--days", "3"}, {"--days", "2", "--cadence", "5"}};
  for (const std::vector<std::string>& options : MONTHS) {
    std::vector<std::string> older = options, sao4 = options;
    older.push_back("older.txt");
    sao4.insert(sao4.end(), {"--sao4", "sao4.txt"});
    ASSERT_EQ(run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), older, "").status, 0);
    ASSERT_EQ(run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), sao4, "").status, 0);
    EXPECT_EQ(outputs_of(folder, "sao4.txt"), outputs_of(folder, "older.txt")) << options.back();
    // Part of the records write the distance of M(D) and MUF(D) as 9999, as today's autoscaler does for 3000 km,
    // the others 3000: the months agree only where the first are taken as 3000 km.
    const DistanceCounts distances = distances_of(read_file(folder.file("sao4.txt")));
    EXPECT_GT(distances.no_value, 0) << options.back();
    EXPECT_GT(distances.standard, 0) << options.back();
    EXPECT_EQ(distances.no_value + distances.standard, distances.records) << options.back();
    // Records of 3 to 8 kB, as a digisonde writes them: one log line each.
    const std::string log = read_file(folder.file("sao4.txt.log"));
    const auto records = static_cast<double>(std::count(log.begin(), log.end(), '\n'));
    const auto bytes = static_cast<double>(read_file(folder.file("sao4.txt")).size());
    EXPECT_GT(bytes / records, 3000.0);
    EXPECT_LT(bytes / records, 8000.0);
  }
}

}  // namespace
}  // namespace ionomonth
