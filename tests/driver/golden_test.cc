// End-to-end runs of the program on small months whose expected report, log, listing and console output were
// worked out by hand. Each case is a folder of tests/data/golden: input.txt, console.txt (the operator's answers),
// args (one argument per line, optional) and expected/, whose files must match the run byte for byte: stdout, stderr
// and status are the console output, the error stream (empty when expected/ has no stderr) and the exit status,
// every other file is a file of the run folder. A file that expected/ lacks must not exist after the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "support/temp_folder.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> golden_cases() {
  std::vector<std::string> cases;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(IONOMONTH_TEST_DATA) / "golden", error)) {
    if (entry.is_directory()) cases.push_back(entry.path().filename().string());
  }
  std::sort(cases.begin(), cases.end());
  return cases;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

class GoldenTest : public testing::TestWithParam<std::string> {};

TEST_P(GoldenTest, OutputsMatchByteForByte) {
  const fs::path source = fs::path(IONOMONTH_TEST_DATA) / "golden" / GetParam();
  TempFolder folder;
  fs::copy_file(source / "input.txt", folder.file("input.txt"));
  const ProgramRun run = run_program(IONOMONTH_BINARY, folder.path(), lines_of(read_file(source / "args")),
                                     read_file((source / "console.txt").string()));
  const fs::path expected = source / "expected";
  EXPECT_EQ(run.out, read_file((expected / "stdout").string()));
  EXPECT_EQ(run.err, read_file((expected / "stderr").string()));
  EXPECT_EQ(std::to_string(run.status) + "\n", read_file((expected / "status").string())) << run.err;
  for (const auto& entry : fs::directory_iterator(expected)) {
    const std::string name = entry.path().filename().string();
    if (name == "stdout" || name == "stderr" || name == "status") continue;
    ASSERT_TRUE(file_exists(folder.file(name))) << name << " was not written";
    EXPECT_EQ(read_file(folder.file(name)), read_file(entry.path().string())) << name;
  }
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "input.txt" || fs::exists(expected / name)) << name << " was written but is not expected";
  }
}

INSTANTIATE_TEST_SUITE_P(Months, GoldenTest, testing::ValuesIn(golden_cases()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           std::string name;
                           for (const char c : param.param) {
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace ionomonth
