// Files that fail the run: a full disk under the report, the log, the listing or an export, paths that cannot be
// opened, an input that cannot be read, and output names that would write over the input or another output. Each
// stops the run with one message naming the file and the reason, and leaves every file of the folder as it was: the
// report, log and listing of an earlier run keep their bytes, and no new file stays behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/folder_run.h"
#include "support/run_options.h"
#include "support/small_records.h"

namespace ionomonth {
namespace {

// The answers without the report file's name, for runs that name it with --report.
const std::string ANSWERS_AFTER_THE_REPORT = "input.txt\nEastmoor Field\n1\n1\nPulse Sounder\n";

// The standard answers with the report file's name replaced.
std::string answers_with_report(const std::string& report) {
  return "input.txt\n" + report + "\nEastmoor Field\n1\n1\nPulse Sounder\n";
}

struct Case {
  const char* name;
  RunSetup setup;
  std::string message;  // the whole of standard error
  int status = 1;
};

// Runs every case on `input`: each fails, and the folder, which holds an earlier report, log and listing, is left
// exactly as it was.
void expect_failures(const std::string& input, const std::vector<Case>& cases) {
  ASSERT_EQ(run_on(input).status, 0);
  for (const Case& c : cases) {
    const Outcome outcome = run_on(input, c.setup);
    EXPECT_EQ(outcome.status, c.status) << c.name;
    EXPECT_EQ(outcome.err, c.message) << c.name;
    std::string names;
    for (const auto& [file, bytes] : outcome.written) names += " " + file;
    EXPECT_TRUE(outcome.written.empty()) << c.name << ": wrote" << names;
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

TEST(FileFaultTest, AFullDeviceStopsTheRunBeforeAnyFileIsPutInPlace) {
  // A device is written once the whole run has succeeded, first of all the outputs, so that its failure finds every
  // file still old; the message names them.
  const auto full = [](const std::string& device, const std::string& others) {
    return "ionomonth: cannot write " + device + " /dev/full: No space left on device\n" +
           "ionomonth: keeping the old bytes: " + device + " /dev/full, " + others + "\n";
  };
  const std::string log_and_listing = "log file log.txt, listing file listing.txt";
  expect_failures(
      FIRST,
      {
          {"report answered as /dev/full", setup(answers_with_report("/dev/full"), NAMED_LOG_AND_LISTING),
           full("report file", log_and_listing)},
          {"report named /dev/full by --report",
           setup(ANSWERS_AFTER_THE_REPORT, {"--report", "/dev/full", "--log", "log.txt", "--listing", "listing.txt"}),
           full("report file", log_and_listing)},
          {"log on /dev/full", setup(STANDARD_ANSWERS, {"--log", "/dev/full", "--listing", "listing.txt"}),
           full("log file", "report file report.txt, listing file listing.txt")},
          {"statistics CSV on /dev/full",
           setup(STANDARD_ANSWERS, {"--log", "log.txt", "--listing", "listing.txt", "--csv", "/dev/full"}),
           full("statistics CSV file", "report file report.txt, " + log_and_listing)},
          {"listing on /dev/full", setup(STANDARD_ANSWERS, {"--log", "log.txt", "--listing", "/dev/full"}),
           full("listing file", "report file report.txt, log file log.txt")},
          {"listing named /dev/full by the arguments", setup(STANDARD_ANSWERS, {"log.txt", "/dev/full"}),
           full("listing file", "report file report.txt, log file log.txt")},
      });
}

TEST(FileFaultTest, AFullDeviceUnderALongLogIsWrittenOnlyAtTheEnd) {
  // A hundred log lines pass the log's buffer while the records are read; on a device they still wait for the end.
  std::string month;
  for (int i = 0; i < 100; ++i) month += small_record(i / 5, i % 5 * 10);
  expect_failures(month,
                  {
                      {"log on /dev/full", setup(STANDARD_ANSWERS, {"--log", "/dev/full", "--listing", "listing.txt"}),
                       "ionomonth: cannot write log file /dev/full: No space left on device\n"
                       "ionomonth: keeping the old bytes: log file /dev/full, report file report.txt, listing file "
                       "listing.txt\n"},
                  });
}

TEST(FileFaultTest, PathsThatCannotBeOpened) {
  const auto with_folder = [](FolderRun& folder) { folder.put_folder("sub"); };
  expect_failures(
      FIRST,
      {
          {"report in a missing folder", setup(answers_with_report("missing/report.txt"), NAMED_LOG_AND_LISTING),
           "ionomonth: cannot open report file missing/report.txt: No such file or directory\n"},
          {"report is a folder", setup(answers_with_report("sub"), NAMED_LOG_AND_LISTING, with_folder),
           "ionomonth: cannot open report file sub: Is a directory\n"},
          {"log in a missing folder", setup(STANDARD_ANSWERS, {"--log", "missing/log.txt", "--listing", "listing.txt"}),
           "ionomonth: cannot open log file missing/log.txt: No such file or directory\n"},
          {"listing is a folder", setup(STANDARD_ANSWERS, {"--log", "log.txt", "--listing", "sub"}, with_folder),
           "ionomonth: cannot open listing file sub: Is a directory\n"},
      });
}

TEST(FileFaultTest, AnInputThatCannotBeReadOpensNothing) {
  const auto with_folder = [](FolderRun& folder) { folder.put_folder("sub"); };
  const auto with_input = [](const std::string& name) {
    return name + "\nreport.txt\nEastmoor Field\n1\n1\nPulse Sounder\n";
  };
  expect_failures(FIRST, {
                             {"input is a folder", setup(with_input("sub"), NAMED_LOG_AND_LISTING, with_folder),
                              "ionomonth: cannot read input file sub: Is a directory\n"},
                             // --input reads a folder's files; one without any is a bad command line.
                             {"input is a folder without files, named by --input",
                              setup("report.txt\nS\n1\n1\nY\n", {"--input", "sub"}, with_folder),
                              "ionomonth: the input folder sub holds no file to read\n"
                              "Try 'ionomonth --help' for more information.\n",
                              2},
                             // Reading a process's memory from its start fails: a read error of the file system.
                             {"input fails to read", setup(with_input("/proc/self/mem"), NAMED_LOG_AND_LISTING),
                              "ionomonth: cannot read input file /proc/self/mem: Input/output error\n"},
                             {"input does not exist", setup(with_input("nothing.txt"), NAMED_LOG_AND_LISTING),
                              "ionomonth: input file not found: nothing.txt\n"},
                         });
}

TEST(FileFaultTest, AnOutputOverTheInputOrAnotherOutputIsRefused) {
  const auto with_link = [](FolderRun& folder) {
    std::filesystem::create_symlink("input.txt", folder.folder.file("link.txt"));
  };
  expect_failures(
      FIRST,
      {
          {"report is the input", setup(answers_with_report("input.txt"), NAMED_LOG_AND_LISTING),
           "ionomonth: refusing to write the report file input.txt: it is the input file\n"},
          {"report is the input by another path", setup(answers_with_report("./input.txt"), NAMED_LOG_AND_LISTING),
           "ionomonth: refusing to write the report file ./input.txt: it is the input file\n"},
          {"report is a link to the input", setup(answers_with_report("link.txt"), NAMED_LOG_AND_LISTING, with_link),
           "ionomonth: refusing to write the report file link.txt: it is the input file\n"},
          // An option's name is looked at before the input is named: it holds records, which no output writes over.
          {"log is the input", setup(STANDARD_ANSWERS, {"--log", "input.txt", "--listing", "listing.txt"}),
           "ionomonth: --log input.txt names a file that holds ionogram records\nTry 'ionomonth --help' for more "
           "information.\n",
           2},
          {"listing is the input, named by the arguments", setup(STANDARD_ANSWERS, {"log.txt", "input.txt"}),
           "ionomonth: refusing to write the listing file input.txt: it is the input file\n"},
          {"typed report is the log named by an option",
           setup(STANDARD_ANSWERS, {"--log", "report.txt", "--listing", "listing.txt"}),
           "ionomonth: refusing to write the report file report.txt: it is the log file named by an option\n"},
          {"listing is the log, both named by the arguments", setup(STANDARD_ANSWERS, {"log.txt", "./log.txt"}),
           "ionomonth: refusing to write the listing file ./log.txt: it is the log file, open already\n"},
          {"report is standard input", setup(answers_with_report("/dev/stdin"), NAMED_LOG_AND_LISTING),
           "ionomonth: refusing to write the report file /dev/stdin: it is the console input\n"},
      });
}

TEST(FileFaultTest, OptionNamesThatClashAreABadCommandLine) {
  const std::string hint = "\nTry 'ionomonth --help' for more information.\n";
  const auto with_link = [](FolderRun& folder) {
    std::filesystem::create_symlink("report.txt", folder.folder.file("link.txt"));
  };
  expect_failures(
      FIRST, {
                 {"report and log", setup(ANSWERS_AFTER_THE_REPORT, {"--report", "r", "--log", "r"}),
                  "ionomonth: --report and --log name the same file r" + hint, 2},
                 {"log and listing by two paths",
                  setup(STANDARD_ANSWERS, {"--log", "log.txt", "--listing", "sub/../log.txt"},
                        [](FolderRun& folder) { folder.put_folder("sub"); }),
                  "ionomonth: --log and --listing name the same file sub/../log.txt" + hint, 2},
                 {"report and a link to it",
                  setup(ANSWERS_AFTER_THE_REPORT, {"--report", "report.txt", "--plot", "link.txt"}, with_link),
                  "ionomonth: --report and --plot name the same file link.txt" + hint, 2},
                 {"input and csv", setup("report.txt\nS\n1\n1\nY\n", {"--input", "input.txt", "--csv", "./input.txt"}),
                  "ionomonth: --input and --csv name the same file ./input.txt" + hint, 2},
                 {"listing is standard input", setup(STANDARD_ANSWERS, {"--log", "log.txt", "--listing", "/dev/stdin"}),
                  "ionomonth: --listing /dev/stdin is the console input" + hint, 2},
             });
}

TEST(FileFaultTest, ANameThatWouldSplitTheHeaderLineIsRefused) {
  // The header line holds the names in fixed columns: a line end would split it and a tab or an escape shift what
  // a reader sees. An option's value is a bad command line; a typed answer stops the run, the question not asked
  // again.
  const std::string hint = "\nTry 'ionomonth --help' for more information.\n";
  const std::string no_control = "a name without control characters (a tab, an escape, a line end)";
  const std::string holds_no = "a name holds no control characters (a tab, an escape, a line end)\n";
  expect_failures(
      FIRST,
      {
          {"station with a line end by --station",
           setup(STANDARD_ANSWERS, joined(NAMED_LOG_AND_LISTING, {"--station", "Abc\nDef"})),
           "ionomonth: bad value 'Abc\\x0aDef' for option '--station': it takes " + no_control + hint, 2},
          {"system with a tab by --system",
           setup(STANDARD_ANSWERS, joined(NAMED_LOG_AND_LISTING, {"--system=Pulse\tSounder"})),
           "ionomonth: bad value 'Pulse\\x09Sounder' for option '--system': it takes " + no_control + hint, 2},
          {"station with DEL by --station", setup(STANDARD_ANSWERS, joined(NAMED_LOG_AND_LISTING, {"--sta", "A\x7f"})),
           "ionomonth: bad value 'A\\x7f' for option '--station': it takes " + no_control + hint, 2},
          {"typed station with a tab",
           setup("input.txt\nreport.txt\nEastmoor\tField\n1\n1\nPulse Sounder\n", NAMED_LOG_AND_LISTING),
           "ionomonth: refusing the station name \"Eastmoor\\x09Field\": " + holds_no},
          {"typed system with an escape",
           setup("input.txt\nreport.txt\nEastmoor Field\n1\n1\n\x1b[2JPulse\n", NAMED_LOG_AND_LISTING),
           "ionomonth: refusing the system name \"\\x1b[2JPulse\": " + holds_no},
      });
}

}  // namespace
}  // namespace ionomonth
