// Files that fail the run: a full disk under the report, the log, the listing or an export, paths that cannot be
// opened, an input that cannot be read, and output names that would write over the input or another output. Each
// stops the run with exit status 1 and one message naming the file and the reason; every file the run did not open
// is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/folder_run.h"
#include "support/small_records.h"

namespace ionomonth {
namespace {

// The answers without the report file's name, for runs that name it with --report.
const std::string ANSWERS_AFTER_THE_REPORT = "input.txt\nEastmoor Field\n1\n1\nPulse Sounder\n";

// The standard answers with the report file's name replaced.
std::string answers_with_report(const std::string& report) {
  return "input.txt\n" + report + "\nEastmoor Field\n1\n1\nPulse Sounder\n";
}

// What a file that the run wrote holds at the end.
enum class Holds { NOTHING, AS_IN_A_NORMAL_RUN };

struct Case {
  const char* name;
  RunSetup setup;
  std::string message;  // the whole of standard error
  std::map<std::string, Holds> written;
};

// Runs every case on `input`, comparing what the run wrote with a normal run on the same input.
void expect_failures(const std::string& input, const std::vector<Case>& cases) {
  const Outcome normal = run_on(input);
  ASSERT_EQ(normal.status, 0) << normal.err;
  for (const Case& c : cases) {
    const Outcome outcome = run_on(input, c.setup);
    EXPECT_EQ(outcome.status, 1) << c.name;
    EXPECT_EQ(outcome.err, c.message) << c.name;
    std::map<std::string, std::string> expected;
    for (const auto& [file, holds] : c.written) {
      expected[file] = holds == Holds::NOTHING ? std::string() : normal.written.at(file);
    }
    std::string names;
    for (const auto& [file, bytes] : outcome.written) names += " " + file;
    EXPECT_TRUE(outcome.written == expected) << c.name << ": wrote" << names;
  }
}

RunSetup setup(std::string answers, std::vector<std::string> arguments,
               std::function<void(FolderRun&)> prepare = nullptr) {
  RunSetup s;
  s.answers = std::move(answers);
  s.arguments = std::move(arguments);
  s.prepare = std::move(prepare);
  return s;
}

TEST(FileFaultTest, AFullDiskStopsTheRun) {
  const std::string full = "No space left on device\n";
  expect_failures(FIRST, {
      {"report answered as /dev/full", setup(answers_with_report("/dev/full"), NAMED_LOG_AND_LISTING),
       "ionomonth: cannot write report file /dev/full: " + full,
       {{"log.txt", Holds::AS_IN_A_NORMAL_RUN}, {"listing.txt", Holds::AS_IN_A_NORMAL_RUN}}},
      {"report named /dev/full by --report",
       setup(ANSWERS_AFTER_THE_REPORT, {"--report", "/dev/full", "--log", "log.txt", "--listing", "listing.txt"}),
       "ionomonth: cannot write report file /dev/full: " + full,
       {{"log.txt", Holds::AS_IN_A_NORMAL_RUN}, {"listing.txt", Holds::AS_IN_A_NORMAL_RUN}}},
      // One log line stays in the file's buffer until the end, so the failure shows when the files are closed.
      {"log on /dev/full, found at the close", setup(STANDARD_ANSWERS, {"--log", "/dev/full", "--listing", "listing.txt"}),
       "ionomonth: cannot write log file /dev/full: " + full,
       {{"report.txt", Holds::AS_IN_A_NORMAL_RUN}, {"listing.txt", Holds::AS_IN_A_NORMAL_RUN}}},
      {"statistics CSV on /dev/full",
       setup(STANDARD_ANSWERS, {"--log", "log.txt", "--listing", "listing.txt", "--csv", "/dev/full"}),
       "ionomonth: cannot write statistics CSV file /dev/full: " + full,
       {{"report.txt", Holds::AS_IN_A_NORMAL_RUN},
        {"log.txt", Holds::AS_IN_A_NORMAL_RUN},
        {"listing.txt", Holds::AS_IN_A_NORMAL_RUN}}},
      // The listing (under 4 kB) also fits the buffer, so the report is written before the failure shows.
      {"listing on /dev/full", setup(STANDARD_ANSWERS, {"--log", "log.txt", "--listing", "/dev/full"}),
       "ionomonth: cannot write listing file /dev/full: " + full,
       {{"report.txt", Holds::AS_IN_A_NORMAL_RUN}, {"log.txt", Holds::AS_IN_A_NORMAL_RUN}}},
      {"listing named /dev/full by the arguments", setup(STANDARD_ANSWERS, {"log.txt", "/dev/full"}),
       "ionomonth: cannot write listing file /dev/full: " + full,
       {{"report.txt", Holds::AS_IN_A_NORMAL_RUN}, {"log.txt", Holds::AS_IN_A_NORMAL_RUN}}},
  });
}

TEST(FileFaultTest, AFullDiskUnderALongLogStopsTheLoop) {
  // A hundred log lines fill the log file's buffer, so the failure shows while the records are read: the report
  // stays empty and the listing is never opened.
  std::string month;
  for (int i = 0; i < 100; ++i) month += small_record(i / 5, i % 5 * 10);
  expect_failures(month, {
      {"log on /dev/full", setup(STANDARD_ANSWERS, {"--log", "/dev/full", "--listing", "listing.txt"}),
       "ionomonth: cannot write log file /dev/full: No space left on device\n", {{"report.txt", Holds::NOTHING}}},
  });
}

TEST(FileFaultTest, PathsThatCannotBeOpened) {
  const auto with_folder = [](FolderRun& folder) { folder.put_folder("sub"); };
  expect_failures(FIRST, {
      {"report in a missing folder", setup(answers_with_report("missing/report.txt"), NAMED_LOG_AND_LISTING),
       "ionomonth: cannot open report file missing/report.txt: No such file or directory\n", {}},
      {"report is a folder", setup(answers_with_report("sub"), NAMED_LOG_AND_LISTING, with_folder),
       "ionomonth: cannot open report file sub: Is a directory\n", {}},
      {"log in a missing folder", setup(STANDARD_ANSWERS, {"--log", "missing/log.txt", "--listing", "listing.txt"}),
       "ionomonth: cannot open log file missing/log.txt: No such file or directory\n",
       {{"report.txt", Holds::NOTHING}}},
      {"listing is a folder", setup(STANDARD_ANSWERS, {"--log", "log.txt", "--listing", "sub"}, with_folder),
       "ionomonth: cannot open listing file sub: Is a directory\n",
       {{"report.txt", Holds::NOTHING}, {"log.txt", Holds::AS_IN_A_NORMAL_RUN}}},
  });
}

TEST(FileFaultTest, AnInputThatCannotBeReadOpensNothing) {
  const auto with_folder = [](FolderRun& folder) { folder.put_folder("sub"); };
  const auto with_input = [](const std::string& name) {
    return name + "\nreport.txt\nEastmoor Field\n1\n1\nPulse Sounder\n";
  };
  expect_failures(FIRST, {
      {"input is a folder", setup(with_input("sub"), NAMED_LOG_AND_LISTING, with_folder),
       "ionomonth: cannot read input file sub: Is a directory\n", {}},
      {"input is a folder, named by --input", setup("report.txt\nS\n1\n1\nY\n", {"--input", "sub"}, with_folder),
       "ionomonth: cannot read input file sub: Is a directory\n", {}},
      // Reading a process's memory from its start fails: a read error of the file system.
      {"input fails to read", setup(with_input("/proc/self/mem"), NAMED_LOG_AND_LISTING),
       "ionomonth: cannot read input file /proc/self/mem: Input/output error\n", {}},
      {"input does not exist", setup(with_input("nothing.txt"), NAMED_LOG_AND_LISTING),
       "ionomonth: input file not found: nothing.txt\n", {}},
  });
}

TEST(FileFaultTest, AnOutputOverTheInputOrAnotherOutputIsRefused) {
  const auto with_link = [](FolderRun& folder) {
    std::filesystem::create_symlink("input.txt", folder.folder.file("link.txt"));
  };
  expect_failures(FIRST, {
      {"report is the input", setup(answers_with_report("input.txt"), NAMED_LOG_AND_LISTING),
       "ionomonth: refusing to write the report file input.txt: it is the input file\n", {}},
      {"report is the input by another path", setup(answers_with_report("./input.txt"), NAMED_LOG_AND_LISTING),
       "ionomonth: refusing to write the report file ./input.txt: it is the input file\n", {}},
      {"report is a link to the input", setup(answers_with_report("link.txt"), NAMED_LOG_AND_LISTING, with_link),
       "ionomonth: refusing to write the report file link.txt: it is the input file\n", {}},
      {"log is the input", setup(STANDARD_ANSWERS, {"--log", "input.txt", "--listing", "listing.txt"}),
       "ionomonth: refusing to write the log file input.txt: it is the input file\n", {{"report.txt", Holds::NOTHING}}},
      {"listing is the input, named by the arguments", setup(STANDARD_ANSWERS, {"log.txt", "input.txt"}),
       "ionomonth: refusing to write the listing file input.txt: it is the input file\n",
       {{"report.txt", Holds::NOTHING}, {"log.txt", Holds::AS_IN_A_NORMAL_RUN}}},
      {"log is the report", setup(STANDARD_ANSWERS, {"--log", "report.txt", "--listing", "listing.txt"}),
       "ionomonth: refusing to write the log file report.txt: it is the report file, open already\n",
       {{"report.txt", Holds::NOTHING}}},
      {"listing is the log", setup(STANDARD_ANSWERS, {"--log", "log.txt", "--listing", "log.txt"}),
       "ionomonth: refusing to write the listing file log.txt: it is the log file, open already\n",
       {{"report.txt", Holds::NOTHING}, {"log.txt", Holds::AS_IN_A_NORMAL_RUN}}},
  });
}

}  // namespace
}  // namespace ionomonth
