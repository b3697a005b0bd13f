// The sample generator's command line: --help describes every option and exits 0, a bad command line exits 2 with
// the usage on standard error, and neither writes a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
                               "--maximal", "--varied", "-h, --help"}) {
      EXPECT_NE(run.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    }
    EXPECT_FALSE(file_exists(folder.file("month.txt")));
  }
}

TEST(MakeSampleMonthTest, ABadCommandLineExitsTwoWithTheUsage) {
  const std::vector<std::vector<std::string>> CASES = {
      {"--bogus", "month.txt"}, {"month.txt", "--seed"},        {},
      {"a.txt", "b.txt"},       {"--month", "13", "month.txt"}, {"--maximal", "--varied", "month.txt"},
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

}  // namespace
}  // namespace ionomonth
