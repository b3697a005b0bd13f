// The descriptors of the outputs and the messages that name what fails, through the whole program: under a low
// limit of open files the outputs that wait give their descriptors back, so that seven outputs written in place
// (two descriptors each while open) fit in sixteen; a limit too low for even that says so; and a temporary folder
// that is missing or no folder is named as such.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/folder_run.h"
#include "support/run_options.h"
#include "support/small_records.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

const std::string INPUT = FIRST + SECOND;
const std::string OLD = "an earlier file\n";
const std::vector<std::string> OUTPUTS = {"report.txt", "log.txt",      "listing.txt", "month.csv",
                                          "hourly.csv", "sounding.csv", "month.svg"};
const std::vector<std::string> EVERY_OUTPUT = joined(
    joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS),
    {"--csv", "month.csv", "--hourly-csv", "hourly.csv", "--soundings-csv", "sounding.csv", "--plot", "month.svg"});

// A folder with the input and an earlier file of each output, each with a second link, so that each is written in
// place.
struct LinkedOutputs {
  LinkedOutputs() {
    write_file(folder.file("input.txt"), INPUT);
    for (const std::string& name : OUTPUTS) {
      write_file(folder.file(name), OLD);
      fs::create_hard_link(folder.file(name), folder.file(name + ".link"));
    }
  }
  [[nodiscard]] std::set<std::string> names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) names.insert(entry.path().filename().string());
    return names;
  }
  TempFolder folder;
};

struct Ended {
  int status;
  std::string err;
};

Ended run_in(const TempFolder& folder, const ChildSetup& setup) {
  ChildRun run(folder.path(), setup);
  const int raw = run.ended();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, run.err()};
}

TEST(DescriptorBudgetTest, SevenOutputsWrittenInPlaceFitInSixteenDescriptors) {
  const Outcome& expected = reference_outcome(INPUT, EVERY_OUTPUT);
  const LinkedOutputs linked;
  const std::set<std::string> before = linked.names();
  ChildSetup setup;
  setup.arguments = EVERY_OUTPUT;
  setup.limits = {{RLIMIT_NOFILE, 16}};
  const Ended ended = run_in(linked.folder, setup);
  EXPECT_EQ(ended.status, 0) << ended.err;
  for (const std::string& name : OUTPUTS) {
    EXPECT_EQ(read_file(linked.folder.file(name)), expected.file(name)) << name;
    EXPECT_EQ(read_file(linked.folder.file(name + ".link")), expected.file(name)) << name;
  }
  EXPECT_EQ(linked.names(), before) << "a file left behind";
}

TEST(DescriptorBudgetTest, ALimitTooLowForTheOutputsSaysSo) {
  // With no more descriptors than the standard streams and the input take, the first output cannot be opened.
  const LinkedOutputs linked;
  const std::set<std::string> before = linked.names();
  ChildSetup setup;
  setup.arguments = EVERY_OUTPUT;
  for (const rlim_t limit : {rlim_t{5}, rlim_t{6}}) {
    SCOPED_TRACE(limit);
    setup.limits = {{RLIMIT_NOFILE, limit}};
    const Ended ended = run_in(linked.folder, setup);
    EXPECT_EQ(ended.status, 1);
    EXPECT_TRUE(ended.err.starts_with("ionomonth: cannot open ")) << ended.err;
    EXPECT_TRUE(ended.err.ends_with(": Too many open files\n")) << ended.err;
    EXPECT_EQ(std::count(ended.err.begin(), ended.err.end(), '\n'), 1) << ended.err;
    for (const std::string& name : OUTPUTS) EXPECT_EQ(read_file(linked.folder.file(name)), OLD) << name;
    EXPECT_EQ(linked.names(), before) << "a file left behind";
  }
}

TEST(DescriptorBudgetTest, ATemporaryFolderThatCannotHoldTheStagedBytesIsNamed) {
  // Standard output's bytes wait in the temporary folder until the run has succeeded.
  TempFolder folder;
  write_file(folder.file("input.txt"), INPUT);
  for (const char* name : {"report.txt", "log.txt", "listing.txt"}) write_file(folder.file(name), OLD);
  struct Case {
    const char* name;
    std::string temporary;
    std::string reason;
  };
  const Case CASES[] = {
      {"a missing folder", folder.file("missing"), "No such file or directory"},
      {"a file", folder.file("input.txt"), "Not a directory"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    ChildSetup setup;
    setup.arguments = joined(joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS), {"--csv", "-"});
    setup.environment = {{"TMPDIR", c.temporary}};
    const Ended ended = run_in(folder, setup);
    EXPECT_EQ(ended.status, 1);
    EXPECT_EQ(ended.err,
              "ionomonth: cannot open statistics CSV file -: its bytes cannot wait in the temporary folder " +
                  c.temporary + " ($TMPDIR): " + c.reason + "\n");
    for (const char* name : {"report.txt", "log.txt", "listing.txt"}) {
      EXPECT_EQ(read_file(folder.file(name)), OLD) << name;
    }
  }
}

}  // namespace
}  // namespace ionomonth
