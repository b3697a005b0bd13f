// How the outputs replace the files under their names, through the whole program: what each output holds afterwards
// (its new bytes, or the old ones), and what the file it replaced still carries (its links, owner, group, mode,
// attributes, mount); what a replacement that fails at the end leaves; and that a signal or a limit that ends the
// run leaves no file behind. Cases that need root (another owner), an unprivileged user (folder permissions, which
// root passes) or mounting skip with a line where they cannot run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "driver/each_month.h"
#include "outputs/month_patterns.h"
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
const std::string OLD_REPORT = "last month's report\n", OLD_LOG = "last month's log\n",
                  OLD_LISTING = "last month's listing\n";

std::vector<std::string> with_outputs(const std::string& report, const std::string& log, const std::string& listing) {
  return joined(INPUT_AND_QUESTIONS_ANSWERED, {"--report", report, "--log", log, "--listing", listing});
}

// The new bytes of the outputs: those of a run on INPUT that writes report.txt, log.txt and listing.txt.
const Outcome& new_bytes() { return reference_outcome(INPUT, with_outputs("report.txt", "log.txt", "listing.txt")); }

// Every name in `folder` and its subfolders that starts with a dot: a staged file left behind.
std::set<std::string> hidden_files(const std::string& folder) {
  std::set<std::string> hidden;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
    if (entry.path().filename().string().front() == '.') hidden.insert(entry.path().string());
  }
  return hidden;
}

struct stat status_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status;
}

// A folder holding INPUT and an earlier report, log and listing, which an unprivileged user may write: the folder is
// open to everyone and the log and listing are the user's.
struct OutputFolder {
  OutputFolder() {
    write_file(folder.file("input.txt"), INPUT);
    write_file(folder.file("report.txt"), OLD_REPORT);
    write_file(folder.file("log.txt"), OLD_LOG);
    write_file(folder.file("listing.txt"), OLD_LISTING);
    if (running_as_root()) {
      chmod(folder.path().c_str(), 0777);
      for (const char* name : {"log.txt", "listing.txt"}) {
        EXPECT_EQ(chown(folder.file(name).c_str(), NOBODY, NOBODY), 0);
      }
    }
  }
  [[nodiscard]] std::string file(const std::string& name) const { return folder.file(name); }
  [[nodiscard]] std::string read(const std::string& name) const { return read_file(folder.file(name)); }
  void make_folder(const std::string& name, mode_t mode) const {
    fs::create_directory(file(name));
    chmod(file(name).c_str(), mode);
  }

  TempFolder folder;
};

struct Ended {
  int status = -1;
  std::string out, err;
};

Ended run_in(const OutputFolder& folder, const std::vector<std::string>& arguments, bool as_nobody) {
  ChildSetup setup;
  setup.arguments = arguments;
  setup.as_nobody = as_nobody;
  ChildRun run(folder.folder.path(), setup);
  const int raw = run.ended();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, run.out(), run.err()};
}

// A run whose report is `report`, after `prepare`; then `check` on what the folder holds. The log and listing are
// log.txt and listing.txt, replaced by the run, or kept when it fails.
struct ReplaceCase {
  const char* name;
  std::function<void(const OutputFolder&)> prepare;
  std::string report;
  std::function<void(const OutputFolder&)> check;
  std::string message;  // the whole of standard error; empty for a run that succeeds
};

void expect_cases(const std::vector<ReplaceCase>& cases, bool as_nobody) {
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const OutputFolder folder;
    c.prepare(folder);
    const Ended ended = run_in(folder, with_outputs(c.report, "log.txt", "listing.txt"), as_nobody);
    EXPECT_EQ(ended.err, c.message);
    EXPECT_EQ(ended.status, c.message.empty() ? 0 : 1);
    EXPECT_EQ(folder.read("log.txt"), c.message.empty() ? new_bytes().file("log.txt") : OLD_LOG);
    EXPECT_EQ(folder.read("listing.txt"), c.message.empty() ? new_bytes().file("listing.txt") : OLD_LISTING);
    c.check(folder);
    EXPECT_EQ(hidden_files(folder.folder.path()), std::set<std::string>());
  }
}

TEST(OutputFileTest, AReplacedFileKeepsItsLinksAndAttributes) {
  // An ACL that gives the user nobody read access: version 2, then (tag, permissions, id) for the owner, nobody, the
  // group, the mask and the others.
  const auto entry = [](std::uint16_t tag, std::uint16_t permissions, std::uint32_t id) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &tag, 2);
    std::memcpy(bytes.data() + 2, &permissions, 2);
    std::memcpy(bytes.data() + 4, &id, 4);
    return bytes;
  };
  const std::uint32_t version = 2, none = 0xffffffff;
  std::string acl(reinterpret_cast<const char*>(&version), 4);
  acl += entry(0x01, 6, none) + entry(0x02, 4, NOBODY) + entry(0x04, 4, none) + entry(0x10, 4, none) +
         entry(0x20, 0, none);
  const auto attribute = [](const OutputFolder& folder, const char* name) {
    char value[256];
    const ssize_t size = getxattr(folder.file("report.txt").c_str(), name, value, sizeof value);
    return size < 0 ? std::string("(none)") : std::string(value, static_cast<std::size_t>(size));
  };
  bool attributes_taken = true;
  const std::vector<ReplaceCase> CASES = {
      {"a hard link keeps the new bytes too",
       [](const OutputFolder& folder) { fs::create_hard_link(folder.file("report.txt"), folder.file("report.link")); },
       "report.txt",
       [](const OutputFolder& folder) {
         EXPECT_EQ(folder.read("report.txt"), new_bytes().file("report.txt"));
         EXPECT_EQ(folder.read("report.link"), new_bytes().file("report.txt"));
         EXPECT_EQ(status_of(folder.file("report.txt")).st_ino, status_of(folder.file("report.link")).st_ino);
       },
       ""},
      {"extended attributes and an ACL are kept",
       [&](const OutputFolder& folder) {
         const std::string report = folder.file("report.txt");
         attributes_taken = setxattr(report.c_str(), "user.station", "Eastmoor", 8, 0) == 0 &&
                            setxattr(report.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
       },
       "report.txt",
       [&](const OutputFolder& folder) {
         EXPECT_EQ(folder.read("report.txt"), new_bytes().file("report.txt"));
         if (!attributes_taken) return;
         EXPECT_EQ(attribute(folder, "user.station"), "Eastmoor");
         EXPECT_EQ(attribute(folder, "system.posix_acl_access"), acl);
       },
       ""},
      {"a symbolic link to a hard-linked file",
       [](const OutputFolder& folder) {
         fs::create_hard_link(folder.file("report.txt"), folder.file("report.link"));
         fs::rename(folder.file("report.txt"), folder.file("report.old"));
         fs::create_symlink("report.old", folder.file("report.txt"));
       },
       "report.txt",
       [](const OutputFolder& folder) {
         EXPECT_TRUE(fs::is_symlink(folder.file("report.txt")));
         EXPECT_EQ(folder.read("report.old"), new_bytes().file("report.txt"));
         EXPECT_EQ(folder.read("report.link"), new_bytes().file("report.txt"));
       },
       ""},
  };
  expect_cases(CASES, false);
  if (!attributes_taken) std::cout << "[ NOTE ] this file system takes no extended attributes; they were not checked\n";
}

TEST(OutputFileTest, AReplacedFileKeepsItsOwnerGroupAndMode) {
  if (!running_as_root()) GTEST_SKIP() << "a file of another owner and group can only be made by root";
  const std::vector<ReplaceCase> CASES = {
      {"a group-readable report of another owner and group",
       [](const OutputFolder& folder) {
         EXPECT_EQ(chown(folder.file("report.txt").c_str(), NOBODY, NOBODY), 0);
         chmod(folder.file("report.txt").c_str(), 0640);
       },
       "report.txt",
       [](const OutputFolder& folder) {
         EXPECT_EQ(folder.read("report.txt"), new_bytes().file("report.txt"));
         const struct stat status = status_of(folder.file("report.txt"));
         EXPECT_EQ(status.st_uid, NOBODY);
         EXPECT_EQ(status.st_gid, NOBODY);
         EXPECT_EQ(status.st_mode & 07777, 0640u);
       },
       ""},
  };
  expect_cases(CASES, false);
}

TEST(OutputFileTest, FolderPermissionsForAnUnprivilegedUser) {
  if (!running_as_root()) GTEST_SKIP() << "these runs need root to become the unprivileged user nobody";
  // The runs' folders lie in the temporary folder beside the program's copy, which nobody must reach as well.
  if (std::string why; program_nobody_can_run(why).empty()) GTEST_SKIP() << why;
  const auto root_file_in = [](const OutputFolder& folder, const std::string& subfolder, mode_t mode) {
    folder.make_folder(subfolder, 0777);
    write_file(folder.file(subfolder + "/report.txt"), OLD_REPORT);
    chmod(folder.file(subfolder + "/report.txt").c_str(), 0666);
    chmod(folder.file(subfolder).c_str(), mode);
  };
  const auto new_and_root_owned = [](const std::string& report) {
    return [report](const OutputFolder& folder) {
      EXPECT_EQ(folder.read(report), new_bytes().file("report.txt"));
      EXPECT_EQ(status_of(folder.file(report)).st_uid, 0u);
    };
  };
  const std::vector<ReplaceCase> CASES = {
      {"a writable file in a folder that may not be written is written in place",
       [&](const OutputFolder& folder) { root_file_in(folder, "closed", 0555); }, "closed/report.txt",
       new_and_root_owned("closed/report.txt"), ""},
      {"the file of another user in a sticky folder is written in place",
       [&](const OutputFolder& folder) { root_file_in(folder, "sticky", 01777); }, "sticky/report.txt",
       new_and_root_owned("sticky/report.txt"), ""},
      {"a new file in a folder that may not be written is refused at its opening",
       [&](const OutputFolder& folder) { root_file_in(folder, "closed", 0555); }, "closed/new.txt",
       [](const OutputFolder& folder) {
         EXPECT_FALSE(file_exists(folder.file("closed/new.txt")));
         EXPECT_EQ(folder.read("closed/report.txt"), OLD_REPORT);
       },
       "ionomonth: cannot open report file closed/new.txt: Permission denied\n"},
  };
  expect_cases(CASES, true);
}

TEST(OutputFileTest, ABindMountedOutputIsWrittenInPlace) {
  const OutputFolder folder;
  write_file(folder.file("archive.txt"), "the archive's copy\n");
  if (mount(folder.file("archive.txt").c_str(), folder.file("report.txt").c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "mounting is not allowed here: " << std::strerror(errno);
  }
  const Ended ended = run_in(folder, with_outputs("report.txt", "log.txt", "listing.txt"), false);
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(folder.read("report.txt"), new_bytes().file("report.txt"));
  EXPECT_EQ(folder.read("archive.txt"), new_bytes().file("report.txt"));
  EXPECT_EQ(umount(folder.file("report.txt").c_str()), 0);
  EXPECT_EQ(folder.read("report.txt"), OLD_REPORT) << "the file under the mount is not touched";
  EXPECT_EQ(folder.read("log.txt"), new_bytes().file("log.txt"));
}

TEST(OutputFileTest, AnImmutableOutputIsRefusedAtItsOpening) {
  const OutputFolder folder;
  const int report = open(folder.file("report.txt").c_str(), O_RDONLY);
  int flags = FS_IMMUTABLE_FL;
  if (report < 0 || ioctl(report, FS_IOC_SETFLAGS, &flags) != 0) {
    if (report >= 0) close(report);
    GTEST_SKIP() << "a file cannot be made immutable here: " << std::strerror(errno);
  }
  const Ended ended = run_in(folder, with_outputs("report.txt", "log.txt", "listing.txt"), false);
  flags = 0;
  EXPECT_EQ(ioctl(report, FS_IOC_SETFLAGS, &flags), 0);
  close(report);
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.err, "ionomonth: cannot open report file report.txt: Operation not permitted\n");
  EXPECT_EQ(folder.read("report.txt"), OLD_REPORT);
  EXPECT_EQ(folder.read("log.txt"), OLD_LOG);
  EXPECT_EQ(folder.read("listing.txt"), OLD_LISTING);
}

TEST(OutputFileTest, AReplacementThatFailsAtTheEndSaysWhatEachOutputHolds) {
  // The CSV goes to standard output, which is written first at the end; the report is a FIFO whose reader leaves once
  // the run has opened it, so that its write fails next. The listing, hard-linked, would have been written in place
  // and the log renamed: both keep their old bytes.
  const OutputFolder folder;
  fs::create_hard_link(folder.file("listing.txt"), folder.file("listing.link"));
  ASSERT_EQ(mkfifo(folder.file("fifo").c_str(), 0600), 0);
  const int reader = open(folder.file("fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ChildSetup setup;
  setup.arguments = {"--log", "log.txt", "--listing", "listing.txt", "--csv", "-"};
  setup.alarm_seconds = 60;
  ChildRun run(folder.folder.path(), setup);
  run.type("input.txt\nfifo\n");
  ASSERT_TRUE(ChildRun::wait_for([&] { return run.writes_file(folder.file("fifo")); }));
  close(reader);
  run.type("Eastmoor Field\n1\n1\nPulse Sounder\n");
  const int raw = run.ended();
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
  const std::string message =
      "ionomonth: cannot write report file fifo: Broken pipe\n"
      "ionomonth: holding the new bytes: statistics CSV file -\n"
      "ionomonth: keeping the old bytes: report file fifo, listing file listing.txt, log file log.txt\n";
  EXPECT_TRUE(run.err().ends_with(message)) << run.err();
  const std::vector<std::string> with_csv =
      joined(with_outputs("report.txt", "log.txt", "listing.txt"), {"--csv", "month.csv"});
  EXPECT_EQ(run.out(), reference_outcome(INPUT, with_csv).file("month.csv"));
  EXPECT_EQ(folder.read("listing.txt"), OLD_LISTING);
  EXPECT_EQ(folder.read("listing.link"), OLD_LISTING);
  EXPECT_EQ(folder.read("log.txt"), OLD_LOG);
  EXPECT_EQ(hidden_files(folder.folder.path()), std::set<std::string>());
}

TEST(OutputFileTest, AFullDiskUnderAFileWrittenInPlaceIsFoundBeforeItsBytesAreTouched) {
  // A small file system without a free inode, holding a hard-linked report and a file that fills it: the report is
  // staged elsewhere, and the room for its new bytes, many pages more than the old ones take, is found missing before
  // anything is written.
  const OutputFolder folder;
  folder.make_folder("small", 0755);
  if (mount("tmpfs", folder.file("small").c_str(), "tmpfs", 0, "size=64k,nr_inodes=4") != 0) {
    GTEST_SKIP() << "mounting is not allowed here: " << std::strerror(errno);
  }
  write_file(folder.file("small/report.txt"), OLD_REPORT);
  fs::create_hard_link(folder.file("small/report.txt"), folder.file("small/report.link"));
  write_file(folder.file("small/filler"), std::string(1 << 20, 'x'));
  ASSERT_GT(new_bytes().file("report.txt").size(), 4096u);
  const Ended ended = run_in(folder, with_outputs("small/report.txt", "log.txt", "listing.txt"), false);
  EXPECT_EQ(ended.status, 1);
  EXPECT_EQ(ended.err,
            "ionomonth: cannot write report file small/report.txt: No space left on device\n"
            "ionomonth: keeping the old bytes: report file small/report.txt, log file log.txt, listing file "
            "listing.txt\n");
  EXPECT_EQ(folder.read("small/report.txt"), OLD_REPORT);
  EXPECT_EQ(folder.read("log.txt"), OLD_LOG);
  EXPECT_EQ(folder.read("listing.txt"), OLD_LISTING);
  EXPECT_EQ(umount(folder.file("small").c_str()), 0);
  EXPECT_EQ(hidden_files(folder.folder.path()), std::set<std::string>());
}

TEST(OutputFileTest, AWritePastTheFileSizeLimitStopsTheRun) {
  // The sample month logs some 8 000 records: its log passes 8 kB early in the loop.
  const OutputFolder folder;
  const ProgramRun generated =
      run_program(IONOMONTH_SAMPLE_GENERATOR, folder.folder.path(), {"--seed", "3", "input.txt"}, "");
  ASSERT_EQ(generated.status, 0) << generated.err;
  ChildSetup setup;
  setup.arguments = with_outputs("report.txt", "log.txt", "listing.txt");
  setup.limits = {{RLIMIT_FSIZE, 8192}};
  ChildRun run(folder.folder.path(), setup);
  const int raw = run.ended();
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
  EXPECT_EQ(run.err(), "ionomonth: cannot write log file log.txt: File too large\n");
  EXPECT_EQ(folder.read("report.txt"), OLD_REPORT);
  EXPECT_EQ(folder.read("log.txt"), OLD_LOG);
  EXPECT_EQ(folder.read("listing.txt"), OLD_LISTING);
  EXPECT_EQ(hidden_files(folder.folder.path()), std::set<std::string>());
}

TEST(OutputFileTest, ASignalDuringTheReplacementsComesOnceEveryOutputIsInPlace) {
  // The report goes to standard output, a pipe that the test reads only once the run has begun to write there: the
  // report of the sample month, some 230 kB, fills the pipe, so that the run waits in its first replacement. A
  // SIGTERM sent then ends the run only after the log, the listing and the CSV are renamed into place.
  const std::vector<std::string> arguments =
      joined(INPUT_AND_QUESTIONS_ANSWERED,
             {"--report", "-", "--log", "log.txt", "--listing", "listing.txt", "--csv", "month.csv"});
  TempFolder reference;
  ASSERT_EQ(run_program(IONOMONTH_SAMPLE_GENERATOR, reference.path(), {"--seed", "3", "input.txt"}, "").status, 0);
  const ProgramRun expected = run_program(IONOMONTH_BINARY, reference.path(), arguments, "", true);
  ASSERT_EQ(expected.status, 0) << expected.err;
  ASSERT_GT(expected.out.size(), 1u << 17);
  const OutputFolder folder;
  write_file(folder.file("input.txt"), read_file(reference.file("input.txt")));
  write_file(folder.file("month.csv"), "last month's CSV\n");
  ChildSetup setup;
  setup.arguments = arguments;
  setup.output = ChildOutput::PIPE_THE_TEST_READS;
  ChildRun run(folder.folder.path(), setup);
  pollfd waiting{run.output(), POLLIN, 0};
  ASSERT_EQ(poll(&waiting, 1, 10000), 1);
  run.send(SIGTERM);
  std::string shown;
  char block[1 << 16];
  for (ssize_t got; (got = read(run.output(), block, sizeof block)) > 0;)
    shown.append(block, static_cast<std::size_t>(got));
  const int raw = run.ended();
  EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGTERM) << raw;
  EXPECT_TRUE(shown == expected.out) << "standard output holds " << shown.size() << " bytes";
  for (const char* name : {"log.txt", "listing.txt", "month.csv"}) {
    EXPECT_EQ(folder.read(name), read_file(reference.file(name))) << name;
  }
  EXPECT_EQ(hidden_files(folder.folder.path()), std::set<std::string>());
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

const std::vector<std::string> MONTH_PATTERNS = {"--report", "{month}.report", "--listing", "{month}.listing",
                                                 "--csv",    "{month}.csv",    "--plot",    "{month}.svg"};
const char* const MONTH_FILES[] = {"{month}.report", "{month}.listing", "{month}.csv", "{month}.svg"};

std::vector<std::string> each_month_arguments() {
  std::vector<std::string> arguments = INPUT_AND_QUESTIONS_ANSWERED;
  arguments.insert(arguments.end(), {"--each-month", "--log", "pass.log"});
  arguments.insert(arguments.end(), MONTH_PATTERNS.begin(), MONTH_PATTERNS.end());
  return arguments;
}

// Under a limit of open files that holds the outputs of three months or so (4 a month, the log and the folder, beside
// the 8 that the program keeps for itself), outputs past it wait under hidden names.
constexpr rlim_t FEW_FILES = 24;

TEST(OutputFileTest, AnyNumberOfOutputsWaitUnderALowLimitOfOpenFiles) {
  TempFolder unlimited;
  write_file(unlimited.file("input.txt"), eight_months());
  const ProgramRun expected = run_program(IONOMONTH_BINARY, unlimited.path(), each_month_arguments(), "", true);
  ASSERT_EQ(expected.status, 0) << expected.err;
  // One month's report is hard-linked, so that it is written in place after waiting closed.
  const OutputFolder folder;
  write_file(folder.file("input.txt"), eight_months());
  write_file(folder.file("1996-06.report"), OLD_REPORT);
  fs::create_hard_link(folder.file("1996-06.report"), folder.file("june.report"));
  ChildSetup setup;
  setup.arguments = each_month_arguments();
  setup.limits = {{RLIMIT_NOFILE, FEW_FILES}};
  ChildRun run(folder.folder.path(), setup);
  const int raw = run.ended();
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw << ": " << run.err();
  EXPECT_EQ(run.out(), expected.out);
  for (int month = 1; month <= 8; ++month) {
    for (const char* pattern : MONTH_FILES) {
      const std::string name = month_file_name(pattern, 1996, month);
      EXPECT_EQ(folder.read(name), read_file(unlimited.file(name))) << name;
    }
  }
  EXPECT_EQ(folder.read("june.report"), read_file(unlimited.file("1996-06.report")));
  EXPECT_EQ(folder.read("pass.log"), read_file(unlimited.file("pass.log")));
  EXPECT_EQ(hidden_files(folder.folder.path()), std::set<std::string>());
}

TEST(OutputFileTest, ASignalRemovesTheOutputsThatWaitUnderNames) {
  // The last month's plot is a FIFO that nobody reads: the run waits in opening it, with the outputs of the months
  // before waiting under hidden names. (SIGKILL cannot be caught: it would leave those; see the signals of a run
  // whose outputs wait unnamed in RunTest.)
  for (const int signal_number : SIGNALS_THAT_END_A_RUN) {
    SCOPED_TRACE(strsignal(signal_number));
    OutputFolder folder;
    write_file(folder.file("input.txt"), eight_months());
    write_file(folder.file("1996-01.report"), OLD_REPORT);
    ASSERT_EQ(mkfifo(folder.file("1996-08.svg").c_str(), 0644), 0);
    ChildSetup setup;
    setup.arguments = each_month_arguments();
    setup.limits = {{RLIMIT_NOFILE, FEW_FILES}};
    ChildRun run(folder.folder.path(), setup);
    EXPECT_TRUE(ChildRun::wait_for([&] { return hidden_files(folder.folder.path()).size() >= 8; }));
    run.send(signal_number);
    const int raw = run.ended();
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal_number) << raw;
    EXPECT_EQ(hidden_files(folder.folder.path()), std::set<std::string>());
    EXPECT_EQ(folder.read("1996-01.report"), OLD_REPORT);
    EXPECT_FALSE(file_exists(folder.file("1996-02.report")));
    EXPECT_FALSE(file_exists(folder.file("pass.log")));
  }
}

}  // namespace
}  // namespace ionomonth
