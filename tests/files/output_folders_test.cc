// Outputs that nobody can steer, through the whole program: the folder of an output swapped for a symbolic link, or
// removed, while the run waits, and a waiting output replaced by a link. The outputs go to the folders that were
// checked when they were opened, or the run fails naming what went, and every other file keeps its bytes; a file
// that the link leads to, another user's among them, is never touched.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "driver/each_month.h"
#include "support/child_run.h"
#include "support/folder_run.h"
#include "support/month_records.h"
#include "support/run_options.h"
#include "support/small_records.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

const std::string INPUT = FIRST + SECOND;
const std::string OLD = "an earlier file\n";
const std::string VICTIMS = "a file of another user\n";
const std::string TYPED_AFTER_THE_REPORT = "Eastmoor Field\n1\n1\nPulse Sounder\n";

// The bytes that a run on INPUT writes in each output.
const Outcome& new_bytes() { return reference_outcome(INPUT, joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS)); }

// Every name under `folder` that starts with a dot: a staged file left behind.
std::set<std::string> hidden_files(const std::string& folder) {
  std::set<std::string> hidden;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    if (entry.path().filename().string().front() == '.') hidden.insert(entry.path().string());
  }
  return hidden;
}

// A file of the user nobody, where root can make one, with VICTIMS in it.
void put_victims_file(const std::string& path) {
  write_file(path, VICTIMS);
  if (running_as_root()) {
    EXPECT_EQ(chown(path.c_str(), NOBODY, NOBODY), 0);
  }
}

void expect_victims_file(const std::string& path) {
  EXPECT_EQ(read_file(path), VICTIMS) << path;
  struct stat status {};
  ASSERT_EQ(lstat(path.c_str(), &status), 0) << path;
  EXPECT_TRUE(S_ISREG(status.st_mode)) << path;
  if (running_as_root()) {
    EXPECT_EQ(status.st_uid, NOBODY) << path;
  }
}

int exit_status(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

TEST(OutputFoldersTest, AFolderSwappedForALinkDuringTheRunStillGetsItsOutputs) {
  // The report is opened at its question, in out/, where the log and listing go too; while the run waits for the
  // station's name, out/ is moved away and a link to victim/ takes its name. Every output goes to the folder that was
  // checked, under its new name; victim/ keeps its files, and gets none.
  TempFolder folder;
  write_file(folder.file("input.txt"), INPUT);
  fs::create_directory(folder.file("out"));
  write_file(folder.file("out/report.txt"), OLD);
  write_file(folder.file("out/log.txt"), OLD);
  fs::create_directory(folder.file("victim"));
  for (const char* name : {"report.txt", "log.txt"}) put_victims_file(folder.file("victim/") + name);
  ChildSetup setup;
  setup.arguments = {"--log", "out/log.txt", "--listing", "out/listing.txt"};
  ChildRun run(folder.path(), setup);
  run.type("input.txt\nout/report.txt\n");
  ASSERT_TRUE(ChildRun::wait_for([&] { return run.holds_unnamed_file_in(folder.file("out")); }));
  fs::rename(folder.file("out"), folder.file("out.moved"));
  fs::create_symlink("victim", folder.file("out"));
  run.type(TYPED_AFTER_THE_REPORT);
  EXPECT_EQ(exit_status(run.ended()), 0) << run.err();
  EXPECT_EQ(run.err(), "");
  EXPECT_EQ(read_file(folder.file("out.moved/report.txt")), new_bytes().file("report.txt"));
  EXPECT_EQ(read_file(folder.file("out.moved/log.txt")), new_bytes().file("log.txt"));
  EXPECT_EQ(read_file(folder.file("out.moved/listing.txt")), new_bytes().file("listing.txt"));
  expect_victims_file(folder.file("victim/report.txt"));
  expect_victims_file(folder.file("victim/log.txt"));
  EXPECT_FALSE(file_exists(folder.file("victim/listing.txt")));
  EXPECT_TRUE(fs::is_symlink(folder.file("out")));
  EXPECT_EQ(hidden_files(folder.path()), std::set<std::string>());
}

TEST(OutputFoldersTest, AFolderGoneDuringTheRunIsNamedAndEveryOtherFileKeepsItsBytes) {
  // The new report waits unnamed in out/, which is then empty and removed: nothing can be put there, and nothing
  // else is put in place.
  TempFolder folder;
  write_file(folder.file("input.txt"), INPUT);
  write_file(folder.file("log.txt"), OLD);
  write_file(folder.file("listing.txt"), OLD);
  fs::create_directory(folder.file("out"));
  ChildSetup setup;
  setup.arguments = NAMED_LOG_AND_LISTING;
  ChildRun run(folder.path(), setup);
  run.type("input.txt\nout/report.txt\n");
  ASSERT_TRUE(ChildRun::wait_for([&] { return run.holds_unnamed_file_in(folder.file("out")); }));
  ASSERT_TRUE(fs::remove(folder.file("out")));
  run.type(TYPED_AFTER_THE_REPORT);
  EXPECT_EQ(exit_status(run.ended()), 1);
  EXPECT_EQ(run.err(), "ionomonth: cannot replace report file out/report.txt: its folder " + folder.file("out") +
                           " is gone\n"
                           "ionomonth: keeping the old bytes: report file out/report.txt, log file log.txt, listing "
                           "file listing.txt\n");
  EXPECT_EQ(read_file(folder.file("log.txt")), OLD);
  EXPECT_EQ(read_file(folder.file("listing.txt")), OLD);
  EXPECT_FALSE(file_exists(folder.file("out")));
  EXPECT_EQ(hidden_files(folder.path()), std::set<std::string>());
}

// Eight months of soundings, a few days each.
std::string eight_months() {
  std::vector<RecordTime> times;
  for (int month = 1; month <= 8; ++month) {
    for (const int day : {1, 2, 3}) {
      for (int hour = 0; hour < 24; hour += 6) times.push_back({1996, month, day, hour, 0, 0});
    }
  }
  return records_at(times);
}

std::vector<std::string> each_month_arguments() {
  return joined(INPUT_AND_QUESTIONS_ANSWERED, {"--each-month", "--log", "pass.log", "--report", "{month}.report",
                                               "--listing", "{month}.listing", "--plot", "{month}.svg"});
}

// Whether a hidden name beside `name` stands in `folder`: the staged file of a waiting output that waits parked.
bool waits_parked(const TempFolder& folder, const std::string& name) {
  for (const std::string& hidden : hidden_files(folder.path())) {
    if (fs::path(hidden).filename().string().starts_with("." + name + ".")) return true;
  }
  return false;
}

TEST(OutputFoldersTest, AWaitingOutputReplacedByALinkWritesNoFileThatTheLinkLeadsTo) {
  // Under a low limit of open files the outputs of the first months wait parked, with no descriptor of their own,
  // while the run waits to open the last month's plot, a FIFO, for its reader. January's report is hard-linked, to
  // be written in place; February's is renamed. Each is then replaced by a link to a file of another user.
  struct Case {
    const char* name;
    std::vector<std::string> linked;  // the reports replaced by links
    int status;
    std::string first_line;  // of standard error; empty for none
  };
  const Case CASES[] = {
      {"a file written in place: the run fails, every file as it was",
       {"1996-01.report", "1996-02.report"},
       1,
       "ionomonth: cannot write report file 1996-01.report: the file under its name was replaced during the run"},
      {"a file renamed: the link's name gets the new file", {"1996-02.report"}, 0, ""},
  };
  TempFolder unlimited;
  write_file(unlimited.file("input.txt"), eight_months());
  const ProgramRun expected = run_program(IONOMONTH_BINARY, unlimited.path(), each_month_arguments(), "", true);
  ASSERT_EQ(expected.status, 0) << expected.err;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    write_file(folder.file("input.txt"), eight_months());
    for (const char* name : {"1996-01.report", "1996-02.report"}) write_file(folder.file(name), OLD);
    fs::create_hard_link(folder.file("1996-01.report"), folder.file("january.report"));
    ASSERT_EQ(mkfifo(folder.file("1996-08.svg").c_str(), 0644), 0);
    ChildSetup setup;
    setup.arguments = each_month_arguments();
    setup.limits = {{RLIMIT_NOFILE, 20}};
    setup.alarm_seconds = 60;
    ChildRun run(folder.path(), setup);
    ASSERT_TRUE(ChildRun::wait_for(
        [&] { return waits_parked(folder, "1996-01.report") && waits_parked(folder, "1996-02.report"); }));
    for (const std::string& name : c.linked) {
      put_victims_file(folder.file("victim-" + name));
      fs::remove(folder.file(name));
      fs::create_symlink("victim-" + name, folder.file(name));
    }
    // The plot's reader, which reads what the run writes there at its end.
    const int plot = open(folder.file("1996-08.svg").c_str(), O_RDONLY);
    ASSERT_GE(plot, 0);
    std::string plotted;
    char block[4096];
    for (ssize_t got; (got = read(plot, block, sizeof block)) > 0;)
      plotted.append(block, static_cast<std::size_t>(got));
    close(plot);
    EXPECT_EQ(exit_status(run.ended()), c.status) << run.err();
    for (const std::string& name : c.linked) {
      expect_victims_file(folder.file("victim-" + name));
      EXPECT_EQ(fs::is_symlink(folder.file(name)), c.status != 0) << name;
    }
    if (c.status == 0) {
      EXPECT_EQ(run.err(), "");
      EXPECT_EQ(read_file(folder.file("1996-02.report")), read_file(unlimited.file("1996-02.report")));
      EXPECT_EQ(read_file(folder.file("january.report")), read_file(unlimited.file("1996-01.report")));
      EXPECT_EQ(plotted, read_file(unlimited.file("1996-08.svg")));
    } else {
      EXPECT_EQ(run.err().substr(0, run.err().find('\n')), c.first_line);
      EXPECT_NE(run.err().find("\nionomonth: keeping the old bytes: "), std::string::npos);
      EXPECT_EQ(read_file(folder.file("january.report")), OLD);
      EXPECT_EQ(plotted, "");
      EXPECT_FALSE(file_exists(folder.file("1996-03.report")));
      EXPECT_FALSE(file_exists(folder.file("pass.log")));
    }
    EXPECT_EQ(hidden_files(folder.path()), std::set<std::string>());
  }
}

}  // namespace
}  // namespace ionomonth
