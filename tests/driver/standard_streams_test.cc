// The standard streams of a run through the whole program: standard output as an output, in each of its forms ("-",
// /dev/stdout, /proc/self/fd/1, the file that ">" or ">>" redirected to, a pipe, a terminal), which then holds that
// output's bytes alone while every console line goes to standard error; the names that would put a second output
// there; a standard input that cannot be read; and the console's text, kept before the messages and failing the run
// when it cannot be written.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/folder_run.h"
#include "support/month_records.h"
#include "support/run_options.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

// A February record, then one of March: the run says on the console that it skips the second.
const std::string INPUT = records_at({{2023, 2, 1, 10, 0, 0}, {2023, 3, 1, 12, 0, 0}});
const std::string HINT = "\nTry 'ionomonth --help' for more information.\n";

// The console line of the March record, which every run says; a run whose --input names the input closes with
// the lines that account for its records, after its outputs are written.
const std::string MIXED_MONTHS = "    Data for mixed months, continuing for the Month of February  \n";
const std::string CLOSING_LINES =
    " 2 records were read from 1 file\n"
    " 1 record of another month was left out: 2023-03: 1 (--month YYYY-MM or --each-month writes them)\n";

// What a run with every question answered and the statistics CSV in a file writes: the files, and the console
// (MIXED_MONTHS, then CLOSING_LINES).
const Outcome& reference() {
  return reference_outcome(INPUT, joined(joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS), {"--csv", "month.csv"}));
}

// A folder with the input, and the shell command that runs the program in it with `arguments`, then `redirections`.
struct ShellRun {
  explicit ShellRun(const std::string& earlier_out = "") {
    write_file(folder.file("input.txt"), INPUT);
    if (!earlier_out.empty()) write_file(folder.file("out"), earlier_out);
  }
  int run(const std::vector<std::string>& arguments, const std::string& redirections) {
    return run_in_shell(folder.path(), shell_command(IONOMONTH_BINARY, arguments) + " " + redirections);
  }
  [[nodiscard]] std::string read(const std::string& name) const { return read_file(folder.file(name)); }

  TempFolder folder;
};

TEST(StandardStreamsTest, StandardOutputCarriesAnOutputAloneInEachOfItsForms) {
  struct Case {
    const char* name;
    std::string csv;           // the value of --csv
    std::string redirections;  // standard error goes to err, and the CSV, one way or another, to out
    std::string earlier_out;   // what out holds before the run
  };
  const Case CASES[] = {
      {"-", "-", "</dev/null >out 2>err", ""},
      {"/dev/stdout", "/dev/stdout", "</dev/null >out 2>err", ""},
      {"/proc/self/fd/1", "/proc/self/fd/1", "</dev/null >out 2>err", ""},
      {"the file that > redirected to", "out", "</dev/null >out 2>err", "an earlier file\n"},
      {"a pipe", "/dev/stdout", "</dev/null 2>err | cat >out", ""},
      {"a pipe, as -", "-", "</dev/null 2>err | cat >out", ""},
      {"the file that >> appends to", "-", "</dev/null >>out 2>err", "an earlier line\n"},
      {"the file that >> appends to, by its name", "out", "</dev/null >>out 2>err", "an earlier line\n"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    ShellRun shell(c.earlier_out);
    EXPECT_EQ(shell.run(joined(joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS), {"--csv", c.csv}), c.redirections),
              0);
    const bool appends = c.redirections.find(">>") != std::string::npos;
    EXPECT_EQ(shell.read("out"), (appends ? c.earlier_out : "") + reference().file("month.csv"));
    EXPECT_EQ(shell.read("err"), MIXED_MONTHS + CLOSING_LINES);
    EXPECT_EQ(shell.read("report.txt"), reference().file("report.txt"));
    EXPECT_EQ(shell.read("log.txt"), reference().file("log.txt"));
    EXPECT_EQ(shell.read("listing.txt"), reference().file("listing.txt"));
  }
}

TEST(StandardStreamsTest, AnyOutputAndTheDialogueItself) {
  // The log on standard output; then the report, with the dialogue asked and answered on the console, whose
  // questions go to standard error.
  ShellRun log;
  EXPECT_EQ(log.run(joined(INPUT_AND_QUESTIONS_ANSWERED,
                           {"--report", "report.txt", "--log", "-", "--listing", "listing.txt"}),
                    "</dev/null >out 2>err"),
            0);
  EXPECT_EQ(log.read("out"), reference().file("log.txt"));
  EXPECT_EQ(log.read("err"), reference().out);
  EXPECT_EQ(log.read("report.txt"), reference().file("report.txt"));

  ShellRun report;
  write_file(report.folder.file("answers"), "input.txt\nEastmoor Field\n1\n1\nPulse Sounder\n");
  EXPECT_EQ(report.run({"--report", "-", "log.txt", "listing.txt"}, "<answers >out 2>err"), 0);
  EXPECT_EQ(report.read("out"), reference().file("report.txt"));
  EXPECT_EQ(report.read("err"),
            " Enter name of input file.\n Enter ionosonde station name, A30\n Scaling Type\n"
            "       - Enter 1 for Manual scaling \n       - Enter 2 for Automatic scaling \n Data Editing \n"
            "       - Enter 1 for Edited \n       - Enter 2 for Not-edited\n       - Enter 3 for Mixed\n"
            " Enter ionosonde system name, A30\n" +
                MIXED_MONTHS);
  EXPECT_EQ(report.read("log.txt"), reference().file("log.txt"));
}

TEST(StandardStreamsTest, AFailedRunWritesNothingToStandardOutput) {
  ShellRun shell("an earlier line\n");
  EXPECT_EQ(shell.run(joined(joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS),
                             {"--csv", "-", "--plot", "missing/month.svg"}),
                      "</dev/null >>out 2>err"),
            1);
  EXPECT_EQ(shell.read("out"), "an earlier line\n");
  EXPECT_EQ(shell.read("err"),
            MIXED_MONTHS + "ionomonth: cannot open plot file missing/month.svg: No such file or directory\n");
  EXPECT_FALSE(file_exists(shell.folder.file("report.txt")));
}

TEST(StandardStreamsTest, AStandardOutputThatNobodyReadsStopsTheRunWithItsMessage) {
  // A pipe whose reader has gone ("| head -1" that has quit): the CSV cannot be written, and the files keep their
  // bytes.
  ShellRun shell;
  for (const char* name : {"report.txt", "log.txt", "listing.txt"}) write_file(shell.folder.file(name), "earlier\n");
  ChildSetup setup;
  setup.arguments = joined(joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS), {"--csv", "-"});
  setup.output = ChildOutput::PIPE_NOBODY_READS;
  ChildRun run(shell.folder.path(), setup);
  const int raw = run.ended();
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
  EXPECT_EQ(run.err(), reference().out +
                           "ionomonth: cannot write statistics CSV file -: Broken pipe\n"
                           "ionomonth: keeping the old bytes: statistics CSV file -, report file report.txt, log file "
                           "log.txt, listing file listing.txt\n");
  for (const char* name : {"report.txt", "log.txt", "listing.txt"}) EXPECT_EQ(shell.read(name), "earlier\n") << name;
}

TEST(StandardStreamsTest, TheTerminalOfStandardOutputIsAnOutputToo) {
  const PseudoTerminal terminal(PseudoTerminal::Mode::RAW);
  if (!terminal.opened()) GTEST_SKIP() << "no terminal can be made here: " << std::strerror(terminal.error());
  for (const std::string& csv : {std::string("-"), std::string("/dev/stdout"), terminal.name()}) {
    SCOPED_TRACE(csv);
    TempFolder folder;
    write_file(folder.file("input.txt"), INPUT);
    ChildSetup setup;
    setup.arguments = joined(joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS), {"--csv", csv});
    setup.output = ChildOutput::TERMINAL;
    setup.terminal = &terminal;
    ChildRun run(folder.path(), setup);
    const int raw = run.ended();
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw;
    EXPECT_EQ(run.out(), reference().file("month.csv"));
    EXPECT_EQ(run.err(), reference().out);
  }
}

TEST(StandardStreamsTest, NamesThatWouldPutASecondOutputOnStandardOutput) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string answers;  // the console input
    int status;
    std::string err;
  };
  const std::string TYPED = "input.txt\n/dev/stdout\nEastmoor Field\n1\n1\nPulse Sounder\n";
  const Case CASES[] = {
      {"two outputs named -",
       joined(joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS), {"--csv", "-", "--plot", "-"}), "", 2,
       "ionomonth: --csv and --plot both name standard output" + HINT},
      {"- and /dev/stdout",
       joined(INPUT_AND_QUESTIONS_ANSWERED, {"--report", "-", "--log", "log.txt", "--listing", "/dev/stdout"}), "", 2,
       "ionomonth: --report and --listing both name standard output" + HINT},
      {"a typed name of standard output",
       {"log.txt", "listing.txt"},
       TYPED,
       1,
       "ionomonth: refusing to write the report file /dev/stdout: it is the standard output\n"},
      {"a name of standard output from the arguments",
       joined(INPUT_AND_QUESTIONS_ANSWERED, {"--report", "report.txt", "/dev/stdout"}), "", 1,
       "ionomonth: refusing to write the log file /dev/stdout: it is the standard output\n"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    ShellRun shell;
    write_file(shell.folder.file("answers"), c.answers);
    EXPECT_EQ(shell.run(c.arguments, "<answers >out 2>err"), c.status);
    EXPECT_EQ(shell.read("err"), c.err);
    for (const char* name : {"report.txt", "log.txt", "listing.txt", "-"}) {
      EXPECT_FALSE(file_exists(shell.folder.file(name))) << name;
    }
  }
}

TEST(StandardStreamsTest, StreamsThatLeadIntoTheRunsFilesAreRefused) {
  // Standard output or error into an input would put the console lines among its records; an output on standard
  // error, or on standard output beside standard error, would mix them into its bytes. Nothing is written but the
  // message, and every file keeps its bytes.
  const std::vector<std::string> ALL = joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS),
                                 FOLDER = joined(joined({"--input", "month"}, QUESTIONS_ANSWERED), NAMED_OUTPUTS);
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string answers;       // the console input
    std::string redirections;  // after the command; "{}" stands for the command with its arguments
    int status;
    std::string message;
    std::string message_in;   // the file that the message goes to
    std::string input_after;  // what input.txt holds afterwards
  };
  const std::string TYPED_L2 = "input.txt\nl2\nEastmoor Field\n1\n1\nPulse Sounder\n";
  const std::string TYPED = "input.txt\nreport.txt\nEastmoor Field\n1\n1\nPulse Sounder\n";
  const std::string to_input = ", into which the console lines would go" + HINT;
  const std::string mixed =
      " writes standard output, where standard error goes too: the console lines would mix into "
      "its bytes" +
      HINT;
  const Case CASES[] = {
      {">> input", ALL, "", "{} </dev/null >>input.txt 2>err", 2,
       "ionomonth: standard output is the input file input.txt" + to_input, "err", INPUT},
      {"2>> input", ALL, "", "{} </dev/null >out 2>>input.txt", 2,
       "ionomonth: standard error is the input file input.txt" + to_input, "", ""},
      {"into a folder named as an input", FOLDER, "", "{} </dev/null >month/.console 2>err", 2,
       "ionomonth: standard output is a file in the input folder month, whose files the next run would read" + HINT,
       "err", INPUT},
      {"a new file of a folder named as an input", FOLDER, "", "{} </dev/null >month/console.txt 2>err", 2,
       "ionomonth: standard output is the input file month/console.txt" + to_input, "err", INPUT},
      {"a typed input that standard output writes",
       {"log.txt", "listing.txt"},
       TYPED,
       "{} <answers >>input.txt 2>err",
       1,
       "ionomonth: refusing to read the input file input.txt: standard output writes it\n",
       "err",
       INPUT + " Enter name of input file.\n"},
      {"a link to standard error", joined(INPUT_AND_QUESTIONS_ANSWERED, {"--report", "l2", "log.txt", "listing.txt"}),
       "", "{} </dev/null >out 2>err", 2, "ionomonth: --report l2 is standard error" + HINT, "err", INPUT},
      {"a typed link to standard error",
       {"log.txt", "listing.txt"},
       TYPED_L2,
       "{} <answers >out 2>err",
       1,
       "ionomonth: refusing to write the report file l2: it is the standard error\n",
       "err",
       INPUT},
      {"- where standard error goes to the same pipe", joined(ALL, {"--csv", "-"}), "",
       "{ {} </dev/null 2>&1; echo $? >status; } | cat >out", 2, "ionomonth: --csv -" + mixed, "out", INPUT},
      {"- where standard error goes to the same file", joined(ALL, {"--csv", "-"}), "", "{} </dev/null >out 2>&1", 2,
       "ionomonth: --csv -" + mixed, "out", INPUT},
      {"- with standard output closed", joined(ALL, {"--csv", "-"}), "", "{} </dev/null >&- 2>err", 2,
       "ionomonth: --csv - names standard output, which is closed" + HINT, "err", INPUT},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    ShellRun shell;
    fs::create_directory(shell.folder.file("month"));
    write_file(shell.folder.file("month/a.sao"), INPUT);
    fs::create_symlink("/proc/self/fd/2", shell.folder.file("l2"));
    write_file(shell.folder.file("answers"), c.answers);
    std::string command = c.redirections;
    command.replace(command.find("{}"), 2, shell_command(IONOMONTH_BINARY, c.arguments));
    const int status = run_in_shell(shell.folder.path(), command);
    EXPECT_EQ(file_exists(shell.folder.file("status")) ? std::stoi(shell.read("status")) : status, c.status);
    if (c.message_in.empty()) {
      EXPECT_EQ(shell.read("input.txt"), INPUT + c.message);
    } else {
      EXPECT_EQ(shell.read(c.message_in), c.message);
      EXPECT_EQ(shell.read("input.txt"), c.input_after);
    }
    EXPECT_EQ(shell.read("month/a.sao"), INPUT);
    for (const char* name : {"report.txt", "log.txt", "listing.txt", "-"}) {
      EXPECT_FALSE(file_exists(shell.folder.file(name))) << name;
    }
  }
}

TEST(StandardStreamsTest, NullAndTerminalsStayOutputsBesideTheStreams) {
  // /dev/stderr leads to /dev/null here: an output there is no output on standard error, and is written.
  ShellRun shell;
  EXPECT_EQ(shell.run(joined(joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS), {"--csv", "/dev/stderr"}),
                      "</dev/null >out 2>/dev/null"),
            0);
  EXPECT_EQ(shell.read("out"), reference().out);
  EXPECT_EQ(shell.read("report.txt"), reference().file("report.txt"));
}

TEST(StandardStreamsTest, AMinusTypedOrFromTheArgumentsIsAFileNamedSo) {
  struct Case {
    const char* name;
    std::string report;                  // the typed answer
    std::vector<std::string> arguments;  // the log's and the listing's names
    std::string in_minus;                // what the file named "-" holds afterwards
  };
  const Case CASES[] = {
      {"a typed report", "-", {"log.txt", "listing.txt"}, reference().file("report.txt")},
      {"a listing from the arguments", "report.txt", {"log.txt", "-"}, reference().file("listing.txt")},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    ShellRun shell;
    write_file(shell.folder.file("answers"), "input.txt\n" + c.report + "\nEastmoor Field\n1\n1\nPulse Sounder\n");
    EXPECT_EQ(shell.run(c.arguments, "<answers >out 2>err"), 0) << shell.read("err");
    EXPECT_EQ(shell.read("-"), c.in_minus);
    EXPECT_EQ(shell.read("log.txt"), reference().file("log.txt"));
    // The console lines stay on standard output, after the dialogue's questions.
    const std::string out = shell.read("out");
    EXPECT_EQ(out.substr(out.size() - MIXED_MONTHS.size()), MIXED_MONTHS);
    EXPECT_EQ(shell.read("err"), "");
  }
}

TEST(StandardStreamsTest, StandardInputThatCannotBeReadStopsTheRun) {
  struct Case {
    const char* name;
    std::string redirection;
    std::string reason;
  };
  const Case CASES[] = {
      {"a folder", "<.", "Is a directory"},
      {"open for writing only", "0>answers", "Bad file descriptor"},
      {"failing to read", "</proc/self/mem", "Input/output error"},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    ShellRun shell;
    write_file(shell.folder.file("report.txt"), "last month's report\n");
    // The system's name is asked, after the report file is opened.
    const std::vector<std::string> unanswered(INPUT_AND_QUESTIONS_ANSWERED.begin(),
                                              INPUT_AND_QUESTIONS_ANSWERED.end() - 2);
    EXPECT_EQ(shell.run(joined(unanswered, NAMED_OUTPUTS), c.redirection + " >out 2>err"), 1);
    EXPECT_EQ(shell.read("err"), "ionomonth: cannot read the console input: " + c.reason + "\n");
    EXPECT_EQ(shell.read("report.txt"), "last month's report\n");
    EXPECT_FALSE(file_exists(shell.folder.file("log.txt")));
  }
}

TEST(StandardStreamsTest, ConsoleTextKeepsItsPlaceBeforeTheMessagesAndItsFailureStopsTheRun) {
  // The line of the March record waits for the end of the run on standard output; the message of the second input,
  // which cannot be read, follows it in the file that both streams go to.
  ShellRun shell;
  const std::vector<std::string> two_inputs = joined(INPUT_AND_QUESTIONS_ANSWERED, {"--input", "/proc/self/mem"});
  EXPECT_EQ(shell.run(joined(two_inputs, NAMED_OUTPUTS), "</dev/null >out 2>&1"), 1);
  EXPECT_EQ(shell.read("out"), MIXED_MONTHS + "ionomonth: cannot read input file /proc/self/mem: Input/output error\n");
  // Console text that cannot be written fails the run before any output is put in place, and so does the text of
  // --version.
  for (const std::vector<std::string>& arguments :
       {joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS), std::vector<std::string>{"--version"}}) {
    SCOPED_TRACE(arguments.front());
    ShellRun full;
    write_file(full.folder.file("report.txt"), "last month's report\n");
    EXPECT_EQ(full.run(arguments, "</dev/null >/dev/full 2>err"), 1);
    EXPECT_EQ(full.read("err"), "ionomonth: cannot write the console output\n");
    EXPECT_EQ(full.read("report.txt"), "last month's report\n");
    EXPECT_FALSE(file_exists(full.folder.file("log.txt")));
  }
}

}  // namespace
}  // namespace ionomonth
