// Outputs that are no regular file, through the whole program: a FIFO, a terminal or a character device gets its
// bytes only once the whole run has succeeded, first of all the outputs, and a FIFO whose reader has gone stops the
// run with a message while every file keeps its bytes; a block device is never an output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/folder_run.h"
#include "support/run_options.h"
#include "support/small_records.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

const std::string INPUT = FIRST + SECOND;
const std::string OLD = "an earlier file\n";

const Outcome& new_bytes() { return reference_outcome(INPUT, joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS)); }

// A folder with the input, an earlier report, log and listing, and a FIFO named "fifo".
struct DeviceFolder {
  DeviceFolder() {
    write_file(folder.file("input.txt"), INPUT);
    for (const char* name : {"report.txt", "log.txt", "listing.txt"}) write_file(folder.file(name), OLD);
    EXPECT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
  }
  void expect_old(const std::vector<std::string>& names) const {
    for (const std::string& name : names) EXPECT_EQ(read_file(folder.file(name)), OLD) << name;
  }
  TempFolder folder;
};

int exit_status(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }

// Whether something can be read from `descriptor` now.
bool readable(int descriptor) {
  pollfd waiting{descriptor, POLLIN, 0};
  return poll(&waiting, 1, 0) == 1 && (waiting.revents & POLLIN) != 0;
}

TEST(OutputDevicesTest, AFifoGetsItsBytesOnlyOnceTheRunHasSucceeded) {
  // The log goes to a FIFO. The run reads every record, logging each, and then waits for the listing's name: the FIFO
  // has nothing yet. Once the name is typed the run ends, and the FIFO gets the whole log.
  const DeviceFolder device;
  const int reader = open(device.folder.file("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ChildSetup setup;
  setup.arguments = {"--log", "fifo"};
  setup.alarm_seconds = 60;
  ChildRun run(device.folder.path(), setup);
  run.type("input.txt\nreport.txt\nEastmoor Field\n1\n1\nPulse Sounder\n");
  ASSERT_TRUE(ChildRun::wait_for([&] { return run.writes_file(device.folder.file("fifo")); }));
  ASSERT_TRUE(ChildRun::wait_for([&] { return run.out().find("UNIT 4? ") != std::string::npos; })) << run.out();
  EXPECT_FALSE(readable(reader));
  run.type("listing.txt\n");
  EXPECT_EQ(exit_status(run.ended()), 0) << run.err();
  std::string logged;
  char block[4096];
  for (ssize_t got; (got = read(reader, block, sizeof block)) > 0;) logged.append(block, static_cast<std::size_t>(got));
  close(reader);
  EXPECT_EQ(logged, new_bytes().file("log.txt"));
  EXPECT_EQ(read_file(device.folder.file("report.txt")), new_bytes().file("report.txt"));
  EXPECT_EQ(read_file(device.folder.file("listing.txt")), new_bytes().file("listing.txt"));
}

TEST(OutputDevicesTest, AFifoWhoseReaderLeavesStopsTheRunWithEveryFileAsItWas) {
  // The report is the FIFO, opened at its question; its reader leaves while the run waits for the station's name.
  // The report is written first at the end: the run stops with a message, not by SIGPIPE, and puts nothing in place.
  const DeviceFolder device;
  const int reader = open(device.folder.file("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ChildSetup setup;
  setup.arguments = NAMED_LOG_AND_LISTING;
  setup.alarm_seconds = 60;
  ChildRun run(device.folder.path(), setup);
  run.type("input.txt\nfifo\n");
  ASSERT_TRUE(ChildRun::wait_for([&] { return run.writes_file(device.folder.file("fifo")); }));
  close(reader);
  run.type("Eastmoor Field\n1\n1\nPulse Sounder\n");
  EXPECT_EQ(exit_status(run.ended()), 1);
  EXPECT_EQ(run.err(),
            "ionomonth: cannot write report file fifo: Broken pipe\n"
            "ionomonth: keeping the old bytes: report file fifo, log file log.txt, listing file listing.txt\n");
  device.expect_old({"report.txt", "log.txt", "listing.txt"});
}

TEST(OutputDevicesTest, ABlockDeviceIsNeverAnOutput) {
  // A node of a loop device that is never opened: a name that leads to a disk is refused before anything is opened,
  // as a bad command line for an option and a stop for a name typed or taken from the arguments.
  DeviceFolder device;
  if (mknod(device.folder.file("disk").c_str(), S_IFBLK | 0600, makedev(7, 250)) != 0) {
    GTEST_SKIP() << "a block device cannot be made here: " << std::strerror(errno);
  }
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string answers;
    int status;
    std::string message;
  };
  const Case CASES[] = {
      {"--report", joined(INPUT_AND_QUESTIONS_ANSWERED, {"--report", "disk", "log.txt", "listing.txt"}), "", 2,
       "ionomonth: --report disk is a block device\nTry 'ionomonth --help' for more information.\n"},
      {"a typed report",
       {"log.txt", "listing.txt"},
       "input.txt\ndisk\n",
       1,
       "ionomonth: refusing to write the report file disk: it is a block device\n"},
      {"a listing from the arguments",
       joined(INPUT_AND_QUESTIONS_ANSWERED, {"--report", "report.txt", "log.txt", "disk"}), "", 1,
       "ionomonth: refusing to write the listing file disk: it is a block device\n"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    const ProgramRun run =
        run_program(IONOMONTH_BINARY, device.folder.path(), c.arguments, c.answers, c.answers.empty());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.message);
    device.expect_old({"report.txt", "log.txt", "listing.txt"});
  }
}

}  // namespace
}  // namespace ionomonth
