#include "driver/run.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

#include "record_writer.h"
#include "support/child_run.h"
#include "support/folder_snapshot.h"
#include "support/run_options.h"
#include "support/temp_folder.h"
#include "support/text_lines.h"

namespace ionomonth {
namespace {

const std::string DIALOGUE_PROMPTS =
    " Enter name of input file.\n Enter name of output file.\n Enter ionosonde station name, A30\n"
    " Scaling Type\n       - Enter 1 for Manual scaling \n       - Enter 2 for Automatic scaling \n"
    " Data Editing \n       - Enter 1 for Edited \n       - Enter 2 for Not-edited\n       - Enter 3 for Mixed\n"
    " Enter ionosonde system name, A30\n";
const std::string ASK = "File name missing or blank - please enter file name\n";

// A record of day of year `doy` at hh:mm of the year 19yy or 20yy.
std::string record_at(int yy, int doy, int hour, int minute) {
  RecordWriter writer;
  writer.set_timestamp(yy, doy, hour, minute, 0);
  writer.set_group(4, std::vector<double>(24, 3.0));
  std::string text;
  writer.append_to(text);
  return text;
}

std::string one_record() { return record_at(96, 61, 12, 0); }

// A whole run in-process, in a folder holding month.txt; "@" in answers and arguments stands for the folder.
struct WholeRun {
  WholeRun(const std::string& input, const std::string& answers, std::vector<std::string> arguments) {
    write_file(folder.file("month.txt"), input);
    in.str(expand(answers));
    for (std::string& argument : arguments) argument = expand(argument);
    status = run(arguments, {in, out, err});
  }
  std::string expand(std::string text) const {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, folder.path());
    return text;
  }

  TempFolder folder;
  std::istringstream in;
  std::ostringstream out, err;
  int status = -1;
};

TEST(RunTest, LogAndListingAskForTheirUnitsWhenNoArgumentIsLeft) {
  const WholeRun r(one_record(), "@/month.txt\n@/report.txt\nS\n1\n1\nY\n\n  @/my.log \n@/my.listing\n", {});
  EXPECT_EQ(r.status, 0) << r.err.str();
  EXPECT_EQ(r.out.str(), DIALOGUE_PROMPTS + ASK + "UNIT 11? " + ASK + "UNIT 11? " + ASK + "UNIT 4? ");
  EXPECT_NE(read_file(r.folder.file("my.log")), "");
  EXPECT_NE(read_file(r.folder.file("my.listing")), "");
}

TEST(RunTest, ABlankInputNameTakesTheFirstArgument) {
  const WholeRun r(one_record(), "\n@/report.txt\nS\n1\n1\nY\n@/asked.listing\n", {"@/month.txt", "@/second.log"});
  EXPECT_EQ(r.status, 0) << r.err.str();
  EXPECT_NE(read_file(r.folder.file("second.log")), "");
  EXPECT_NE(read_file(r.folder.file("asked.listing")), "");
  EXPECT_EQ(r.out.str(), DIALOGUE_PROMPTS + ASK + "UNIT 4? ");
}

TEST(RunTest, WithoutRecordsTheLogStillTakesTheFirstArgument) {
  for (const std::string& input : {std::string(), std::string("\n\n\n")}) {
    const WholeRun r(input, "@/month.txt\n@/report.txt\nS\n1\n1\nY\n", {"@/month.log", "@/month.listing"});
    EXPECT_EQ(r.status, 0) << r.err.str();
    EXPECT_TRUE(file_exists(r.folder.file("month.log")));
    EXPECT_EQ(read_file(r.folder.file("month.log")), "");
    EXPECT_EQ(read_file(r.folder.file("month.listing")).find("Ionogram number of hourly value"), 4u);
    EXPECT_EQ(r.out.str(), DIALOGUE_PROMPTS);
  }
}

TEST(RunTest, ABlankArgumentIsNoName) {
  struct Case {
    std::vector<std::string> arguments;
    std::string typed;  // the answers after the dialogue's
    std::string asked;  // the console output after the dialogue's
  };
  const Case CASES[] = {
      {{"", "@/a", "@/b"}, "", ""},
      {{" ", "\t", "@/a", "", "  @/b  "}, "", ""},
      {{"@/a", " "}, "@/b\n", ASK + "UNIT 4? "},
      {{"", ""}, "@/a\n@/b\n", ASK + "UNIT 11? " + ASK + "UNIT 4? "},
  };
  for (const Case& c : CASES) {
    const WholeRun r(one_record(), "@/month.txt\n@/report.txt\nS\n1\n1\nY\n" + c.typed, c.arguments);
    EXPECT_EQ(r.status, 0) << r.err.str();
    EXPECT_EQ(r.out.str(), DIALOGUE_PROMPTS + c.asked) << c.arguments.size();
    EXPECT_EQ(read_file(r.folder.file("a")).find("     ionogram #"), 0u) << "a is the log";
    EXPECT_EQ(read_file(r.folder.file("b")).find("Ionogram number of hourly value"), 4u) << "b is the listing";
  }
  // A blank answer for the input file passes over a blank argument too.
  const WholeRun r(one_record(), "\n@/report.txt\nS\n1\n1\nY\n", {"", "@/month.txt", "@/a", "@/b"});
  EXPECT_EQ(r.status, 0) << r.err.str();
  EXPECT_EQ(r.out.str(), DIALOGUE_PROMPTS);
}

TEST(RunTest, TheEndOfConsoleInputAtTheLogQuestionStops) {
  const WholeRun r(one_record(), "@/month.txt\n@/report.txt\nS\n1\n1\nY\n", {});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.str().find("console input ended"), std::string::npos) << r.err.str();
  EXPECT_FALSE(file_exists(r.folder.file("report.txt")));
}

TEST(RunTest, ABadFieldStopsWithItsLineColumnAndText) {
  std::string input = one_record();
  input.replace(input.find("3.000"), 5, "3.0x0");
  const WholeRun r(input, "@/month.txt\n@/report.txt\nS\n1\n1\nY\n", {"@/log", "@/listing"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.str(), r.expand("ionomonth: input file @/month.txt, line 4, column 1: the F8.3 field \"   3.0x0\" "
                                  "cannot be read\n"));
  EXPECT_FALSE(file_exists(r.folder.file("report.txt")));
  EXPECT_FALSE(file_exists(r.folder.file("log")));
  EXPECT_FALSE(file_exists(r.folder.file("listing")));
}

TEST(RunTest, LostConsoleOutputIsAFailure) {
  TempFolder folder;
  write_file(folder.file("month.txt"), "");
  std::istringstream in(folder.file("month.txt") + "\n" + folder.file("report.txt") + "\nS\n1\n1\nY\n");
  std::ostringstream out, err;
  out.setstate(std::ios::badbit);
  EXPECT_EQ(run({folder.file("log.txt"), folder.file("listing.txt")}, {in, out, err}), 1);
  EXPECT_EQ(err.str(), "ionomonth: cannot write the console output\n");
}

TEST(RunTest, HelpVersionAndBadOptions) {
  const WholeRun help("", "", {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.str().rfind("Usage: ionomonth", 0), 0u);
  const WholeRun version("", "", {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.str().rfind("ionomonth " IONOMONTH_VERSION "\n", 0), 0u);
  EXPECT_NE(version.out.str().find("\nLicense: MIT "), std::string::npos);
  const WholeRun bad("", "@/month.txt\n@/report.txt\n", {"--reprot", "@/report.txt"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out.str(), "");
  EXPECT_NE(bad.err.str().find("'--reprot'"), std::string::npos);
  EXPECT_FALSE(file_exists(bad.folder.file("report.txt")));
}

// The lines of a report that show how the month was gathered: the counts lines' first record (year, month, length,
// characteristics, total, days 1 to 25) and the sounding time table's first line.
struct Gathered {
  std::string counts;
  std::string times;
};

Gathered gathered(const std::string& report) {
  const std::vector<std::string> lines = lines_of(report);
  if (lines.size() < 9) return {};
  return {lines[1], lines[8]};
}

// The counts line whose leading fields are `start`, followed by zeros for the rest of days 1 to 25.
std::string counts_line(const std::string& start) {
  return start + repeated("   0", static_cast<int>((120 - start.size()) / 4));
}

TEST(RunTest, TheDayASoundingServesAlsoAcrossAMonthsEnd) {
  struct Case {
    const char* name;
    std::vector<std::string> records;
    std::string console;  // after the dialogue
    std::string counts;   // the counts line's leading fields
    std::string times;    // the sounding time table's first line
  };
  const std::string MIXED = "    Data for mixed months, continuing for the Month of ";
  // 1996 is a leap year: 29 February is day 60, 1 March day 61, 31 March day 91, 1 May day 122.
  const Case CASES[] = {
      {"a March file that begins with 29 February 23:57",
       {record_at(96, 60, 23, 57), record_at(96, 61, 12, 0), record_at(96, 62, 12, 0)},
       "",
       "1996   3  31  14   3   2   1",
       "235700120000120000"},
      {"29 February 23:57 later in the file",
       {record_at(96, 61, 12, 0), record_at(96, 62, 12, 0), record_at(96, 60, 23, 57)},
       "",
       "1996   3  31  14   3   2   1",
       "120000235700120000"},
      {"31 March 23:56 at the end of a March file",
       {record_at(96, 61, 12, 0), record_at(96, 91, 12, 0), record_at(96, 91, 23, 56)},
       "",
       "1996   3  31  14   2   1",
       "120000120000"},
      {"31 December 23:59 before 1 January of the next year",
       {record_at(95, 365, 23, 59), record_at(96, 1, 12, 0)},
       "",
       "1996   1  31  14   2   2",
       "235900120000"},
      {"31 March 23:57 in a May file",
       {record_at(96, 122, 12, 0), record_at(96, 91, 23, 57)},
       MIXED + "May       \n",
       "1996   5  31  14   1   1",
       "120000"},
      {"a lone 29 February 23:57", {record_at(96, 60, 23, 57)}, "", "1996   3  31  14   1   1", "235700"},
      {"29 February 23:58 of a February file",
       {record_at(96, 59, 12, 0), record_at(96, 60, 23, 58)},
       "",
       "1996   2  29  14   1",
       "120000"},
      {"March 1996 and March 1997 in one file",
       {record_at(96, 61, 12, 0), record_at(97, 60, 12, 0), record_at(96, 62, 12, 0)},
       MIXED + "March     \n",
       "1996   3  31  14   2   1   1",
       "120000120000"},
  };
  for (const Case& c : CASES) {
    std::string input;
    for (const std::string& record : c.records) input += record;
    const WholeRun r(input, "@/month.txt\n@/report.txt\nS\n1\n1\nY\n", {"@/log", "@/listing"});
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err.str();
    EXPECT_EQ(r.err.str(), "") << c.name;
    EXPECT_EQ(r.out.str(), DIALOGUE_PROMPTS + c.console) << c.name;
    const Gathered month = gathered(read_file(r.folder.file("report.txt")));
    EXPECT_EQ(month.counts, counts_line(c.counts)) << c.name;
    EXPECT_EQ(month.times, c.times) << c.name;
  }
}

TEST(RunTest, WarningsFollowTheConsoleLinesAndKeepStatusZero) {
  const std::string NOTHING = "ionomonth: warning: no sounding was stored; the report is empty\n";
  const std::string CUT = "ionomonth: warning: the input ends inside record 2, after line ";
  const std::string record = one_record();
  const auto record_lines = std::count(record.begin(), record.end(), '\n');
  const std::string cut_record = record.substr(0, record.find('\n', record.find('\n') + 1) + 1);  // its index
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> options;
    std::string warnings;
  };
  const Case CASES[] = {
      {"a whole record", record, {}, ""},
      {"trailing blank lines", record + "\n\n   \n", {}, ""},
      {"an empty file", "", {}, NOTHING},
      {"every record rejected", record_at(96, 367, 12, 0), {}, NOTHING},
      {"a month that matches nothing", record, {"--month", "1996-04"}, NOTHING},
      {"a record cut after its index",
       record + cut_record,
       {},
       CUT + std::to_string(record_lines + 2) + "; that record is not used\n"},
      {"a record cut, then blank lines",
       record + cut_record + "\n\n",
       {},
       CUT + std::to_string(record_lines + 4) + "; that record is not used\n"},
      {"both",
       cut_record,
       {},
       "ionomonth: warning: the input ends inside record 1, after line 2; that record is not "
       "used\n" +
           NOTHING},
  };
  for (const Case& c : CASES) {
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"@/log", "@/listing"});
    const WholeRun r(c.input, "@/month.txt\n@/report.txt\nS\n1\n1\nY\n", arguments);
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.err.str(), c.warnings) << c.name;
    EXPECT_TRUE(file_exists(r.folder.file("report.txt"))) << c.name;
  }
}

TEST(RunTest, ConsoleAnswersThatCannotBeTaken) {
  struct Case {
    const char* name;
    std::string answers;
    std::string message;
  };
  const Case CASES[] = {
      {"a line of 4,097 bytes", "@/month.txt\n" + std::string(4097, 'r') + "\n",
       "ionomonth: a console line is longer than 4096 bytes\n"},
      {"a file name with a NUL byte", "@/month.txt\n@/rep" + std::string(1, '\0') + "ort.txt\n",
       "ionomonth: the file name \"@/rep\\x00ort.txt\" holds a NUL byte\n"},
      {"an answer with bytes that do not print", "@/month.txt\n@/report.txt\nS\n\x1b[2J\n",
       "ionomonth: the answer \"\\x1b[2J\" is neither a number nor a word of the menu (manual or automatic)\n"},
  };
  for (const Case& c : CASES) {
    const WholeRun r(one_record(), c.answers, {"@/log", "@/listing"});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err.str(), r.expand(c.message)) << c.name;
    EXPECT_FALSE(file_exists(r.folder.file("report.txt"))) << c.name;
  }
  // The longest line taken, with a DOS line end, is an answer.
  const WholeRun longest(one_record(), "@/month.txt\n@/report.txt\n" + std::string(4096, 'S') + "\r\n1\n1\nY\n",
                         {"@/log", "@/listing"});
  EXPECT_EQ(longest.status, 0) << longest.err.str();
}

TEST(RunTest, AFileWrittenOverKeepsItsPermissionsAndALinkLeadsToItsFile) {
  TempFolder folder;
  write_file(folder.file("month.txt"), one_record());
  write_file(folder.file("old.report"), "last month\n");
  chmod(folder.file("old.report").c_str(), 0640);
  std::filesystem::create_symlink("old.report", folder.file("report.txt"));
  std::istringstream in(folder.file("month.txt") + "\n" + folder.file("report.txt") + "\nS\n1\n1\nY\n");
  std::ostringstream out, err;
  ASSERT_EQ(run({folder.file("log"), folder.file("listing")}, {in, out, err}), 0) << err.str();
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("report.txt")));
  EXPECT_EQ(read_file(folder.file("old.report")).substr(0, 2), "S ");
  struct stat status {};
  ASSERT_EQ(stat(folder.file("old.report").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  const mode_t mask = umask(0);
  umask(mask);
  ASSERT_EQ(stat(folder.file("log").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0666u & ~mask);
  // Nothing but the outputs is left in the folder.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"listing", "log", "month.txt", "old.report", "report.txt"}));
}

TEST(RunTest, ALinkToAFileNotYetMadeLeadsToThatFile) {
  TempFolder folder;
  write_file(folder.file("month.txt"), one_record());
  std::filesystem::create_directory(folder.file("sub"));
  std::filesystem::create_symlink("sub/month.listing", folder.file("listing"));
  std::filesystem::create_symlink("listing", folder.file("link to a link"));
  std::filesystem::create_symlink(folder.file("sub/month.log"), folder.file("log"));
  std::istringstream in(folder.file("month.txt") + "\n" + folder.file("report.txt") + "\nS\n1\n1\nY\n");
  std::ostringstream out, err;
  ASSERT_EQ(run({folder.file("log"), folder.file("link to a link")}, {in, out, err}), 0) << err.str();
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("log")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("listing")));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link to a link")));
  EXPECT_EQ(read_file(folder.file("sub/month.log")).find("     ionogram #"), 0u);
  EXPECT_EQ(read_file(folder.file("sub/month.listing")).find("Ionogram number of hourly value"), 4u);
  // So the link and the file it leads to are one output.
  std::filesystem::remove(folder.file("sub/month.listing"));
  in.clear();
  in.str("S\n1\n1\nY\n");
  EXPECT_EQ(run({"--input", folder.file("month.txt"), "--report", folder.file("report.txt"), "--log",
                 folder.file("link to a link"), "--listing", folder.file("sub/month.listing")},
                {in, out, err}),
            2);
  EXPECT_FALSE(file_exists(folder.file("sub/month.listing")));
}

TEST(RunTest, TheLongestFileNameIsAnOutputToo) {
  // The new file beside an output holds the output's name in a longer one; the name of the longest length that a
  // folder takes still names an output, new or written over.
  const std::string longest(255, 'r');
  for (const bool exists : {false, true}) {
    TempFolder folder;
    write_file(folder.file("month.txt"), one_record());
    if (exists) write_file(folder.file(longest), "last month\n");
    std::istringstream in(folder.file("month.txt") + "\n" + folder.file(longest) + "\nS\n1\n1\nY\n");
    std::ostringstream out, err;
    EXPECT_EQ(run({folder.file("log"), folder.file("listing")}, {in, out, err}), 0) << err.str();
    EXPECT_EQ(read_file(folder.file(longest)).substr(0, 2), "S ") << exists;
  }
}

// The options that answer every question of a run in its folder: the report's name is the fourth.
const std::vector<std::string> ALL_ANSWERED =
    joined(joined({"--input", "month.txt"}, NAMED_OUTPUTS), QUESTIONS_ANSWERED);

// Runs the program in `folder` through the shell with `arguments` and `redirections`, after `before` (the start of a
// pipeline that feeds its standard input).
int shell_run(const TempFolder& folder, const std::vector<std::string>& arguments, const std::string& redirections,
              const std::string& before = "") {
  return run_in_shell(folder.path(), before + shell_command(IONOMONTH_BINARY, arguments) + " " + redirections);
}

TEST(RunTest, ClosedStandardStreamsTakeNoOutputsPlace) {
  TempFolder expected_folder, folder;
  for (const TempFolder* f : {&expected_folder, &folder}) write_file(f->file("month.txt"), one_record());
  ASSERT_EQ(shell_run(expected_folder, ALL_ANSWERED, "</dev/null >/dev/null 2>&1"), 0);
  EXPECT_EQ(shell_run(folder, ALL_ANSWERED, "<&- >&- 2>&-"), 0);
  for (const char* name : {"report.txt", "log.txt", "listing.txt"}) {
    EXPECT_EQ(read_file(folder.file(name)), read_file(expected_folder.file(name))) << name;
  }
  // A question left open meets the end of the console input: the run stops, with nothing written.
  std::vector<std::string> unanswered = ALL_ANSWERED;
  unanswered.resize(unanswered.size() - 2);
  TempFolder stopped;
  write_file(stopped.file("month.txt"), one_record());
  EXPECT_EQ(shell_run(stopped, unanswered, "<&- >&- 2>/dev/null"), 1);
  EXPECT_FALSE(file_exists(stopped.file("report.txt")));
}

TEST(RunTest, StandardInputIsNoOutput) {
  TempFolder folder;
  write_file(folder.file("month.txt"), one_record());
  write_file(folder.file("answers"), "month.txt\n/dev/stdin\nS\n1\n1\nY\n");
  // Named by an option while a pipe is standard input: a bad command line, before anything is read.
  std::vector<std::string> arguments = ALL_ANSWERED;
  arguments[3] = "/dev/stdin";
  EXPECT_EQ(shell_run(folder, arguments, "2>err", "cat answers | "), 2);
  EXPECT_EQ(read_file(folder.file("err")),
            "ionomonth: --report /dev/stdin is the console input\nTry 'ionomonth --help' for more information.\n");
  // Typed while a pipe is standard input: refused when it is named.
  EXPECT_EQ(shell_run(folder, {"log.txt", "listing.txt"}, ">/dev/null 2>err", "cat answers | "), 1);
  EXPECT_EQ(read_file(folder.file("err")),
            "ionomonth: refusing to write the report file /dev/stdin: it is the console input\n");
  EXPECT_FALSE(file_exists(folder.file("log.txt")));
  // So is a regular file read as standard input; /dev/null stays a place to write to.
  EXPECT_EQ(shell_run(folder, {"log.txt", "listing.txt"}, "<answers >/dev/null 2>err"), 1);
  EXPECT_EQ(read_file(folder.file("answers")), "month.txt\n/dev/stdin\nS\n1\n1\nY\n");
  arguments[3] = "/dev/null";
  EXPECT_EQ(shell_run(folder, arguments, "</dev/null >/dev/null 2>err"), 0) << read_file(folder.file("err"));
}

// The program started in `folder` with "log.txt listing.txt", its console input a pipe, and `ignored` ignored as
// nohup ignores a hang-up (0 for none); it has been told the input and report file names and has made the report's
// staged file, and now waits for the station name.
ChildSetup log_and_listing_ignoring(int ignored) {
  ChildSetup setup;
  setup.arguments = {"log.txt", "listing.txt"};
  setup.ignored_signal = ignored;
  return setup;
}

struct WaitingRun {
  WaitingRun(const TempFolder& folder, int ignored) : run(folder.path(), log_and_listing_ignoring(ignored)) {
    run.type("month.txt\nreport.txt\n");
    made = ChildRun::wait_for([&] { return run.holds_unnamed_file_in(folder.path()); });
  }

  ChildRun run;
  bool made = false;
};

TEST(RunTest, ASignalThatEndsTheRunLeavesEveryFileAsItWas) {
  // Every signal whose default action ends the process, SIGKILL included: the report's staged file has no name, so
  // that the kernel removes it. A broken pipe is what a console output piped into a program that has quit meets
  // ("ionomonth | head -1"); SIGXFSZ is ignored (see OutputFileTest).
  std::vector<int> signals = SIGNALS_THAT_END_A_RUN;
  signals.push_back(SIGKILL);
  for (const int signal_number : signals) {
    TempFolder folder;
    write_file(folder.file("month.txt"), one_record());
    write_old_file(folder.file("report.txt"), "last month\n");
    const FolderSnapshot before(folder.path());
    WaitingRun waiting(folder, 0);
    ASSERT_TRUE(waiting.run.started());
    EXPECT_TRUE(waiting.made) << strsignal(signal_number);
    waiting.run.send(signal_number);
    const int raw = waiting.run.ended();
    EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal_number) << strsignal(signal_number);
    const std::set<std::string> changed = before.changed_files();
    EXPECT_TRUE(changed.empty()) << strsignal(signal_number) << ": " << *changed.begin() << " changed";
  }
}

TEST(RunTest, AHangUpIgnoredAtTheStartStaysIgnored) {
  TempFolder folder;
  write_file(folder.file("month.txt"), one_record());
  WaitingRun waiting(folder, SIGHUP);
  ASSERT_TRUE(waiting.run.started());
  EXPECT_TRUE(waiting.made);
  waiting.run.send(SIGHUP);
  waiting.run.type("S\n1\n1\nY\n");
  const int raw = waiting.run.ended();
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
  EXPECT_EQ(read_file(folder.file("report.txt")).substr(0, 2), "S ");
}

// Runs the program in `folder` under a limit of `bytes` of address space, answering the dialogue; its exit status is
// 128 and the signal for a run that a signal ended.
ProgramRun run_with_memory_limit(const std::string& folder, rlim_t bytes, const std::vector<std::string>& arguments) {
  ChildSetup setup;
  setup.arguments = arguments;
  setup.limits = {{RLIMIT_AS, bytes}};
  ChildRun run(folder, setup);
  run.type("month.txt\nreport.txt\nS\n1\n1\nY\n");
  const int raw = run.ended();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw), run.out(), run.err()};
}

TEST(RunTest, RunningOutOfMemoryStopsCleanly) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow memory at start, so no limit "
                  "on the address space lets the program start and then run out of memory";
#endif
  TempFolder folder;
  const ProgramRun generated = run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), {"--seed", "3", "month.txt"}, "");
  ASSERT_EQ(generated.status, 0) << generated.err;
  const std::vector<std::string> arguments = {"--csv", "month.csv", "--plot", "month.svg", "log.txt", "listing.txt"};
  const std::vector<std::string> outputs = {"report.txt", "log.txt", "listing.txt", "month.csv", "month.svg"};
  const auto put_old_outputs = [&] {
    for (const std::string& name : outputs) write_old_file(folder.file(name), "last month's " + name + "\n");
  };
  // The smallest limit, in steps of 64 KiB, under which the run succeeds; just below it the run's own last
  // allocations fail.
  constexpr rlim_t STEP = 64 << 10;
  rlim_t low = 1, high = (1u << 30) / STEP;
  put_old_outputs();
  const ProgramRun with_room = run_with_memory_limit(folder.path(), high * STEP, arguments);
  ASSERT_EQ(with_room.status, 0) << with_room.err;
  while (high - low > 1) {
    const rlim_t middle = (low + high) / 2;
    put_old_outputs();
    (run_with_memory_limit(folder.path(), middle * STEP, arguments).status == 0 ? high : low) = middle;
  }
  put_old_outputs();
  const FolderSnapshot before(folder.path());
  const ProgramRun short_of_memory = run_with_memory_limit(folder.path(), low * STEP, arguments);
  EXPECT_EQ(short_of_memory.status, 1);
  EXPECT_EQ(short_of_memory.err, "ionomonth: out of memory\n");
  const std::set<std::string> changed = before.changed_files();
  EXPECT_TRUE(changed.empty()) << *changed.begin() << " changed";
}

}  // namespace
}  // namespace ionomonth
