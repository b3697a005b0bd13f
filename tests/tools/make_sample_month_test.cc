// The sample generator's SAO 4 months: the soundings of the month it writes in the older layout, in records shaped
// like those of a digisonde of today.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace ionomonth {
namespace {

// The report, log, listing and statistics of `month`, a file of `folder`.
std::string outputs_of(const TempFolder& folder, const std::string& month) {
  const ProgramRun run = run_program(
      IONOMONTH_BINARY, folder.path(),
      {"--input", month, "--report", month + ".report", "--log", month + ".log", "--listing", month + ".listing",
       "--csv", month + ".csv", "--station", "S", "--system", "Y", "--scaling", "1", "--editing", "1"},
      "", true);
  EXPECT_EQ(run.status, 0) << run.err;
  std::string outputs = run.out + run.err;
  for (const char* kind : {".report", ".log", ".listing", ".csv"}) outputs += read_file(folder.file(month + kind));
  return outputs;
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
