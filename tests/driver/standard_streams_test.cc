// The standard streams of a run through the whole program: a standard input that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/month_records.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

// A February record, then one of March: the run says on the console that it skips the second.
const std::string INPUT = records_at({{2023, 2, 1, 10, 0, 0}, {2023, 3, 1, 12, 0, 0}});
const std::vector<std::string> ANSWERED = {"--input", "input.txt", "--station", "Eastmoor Field", "--scaling",
                                           "manual",  "--editing", "edited",    "--system",       "Pulse Sounder"};
const std::vector<std::string> NAMED_OUTPUTS = {"--report", "report.txt", "--log",
                                                "log.txt",  "--listing",  "listing.txt"};

std::vector<std::string> joined(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// A folder with the input, and the shell command that runs the program in it with `arguments`, then `redirections`.
struct ShellRun {
  ShellRun() { write_file(folder.file("input.txt"), INPUT); }
  int run(const std::vector<std::string>& arguments, const std::string& redirections) {
    return run_in_shell(folder.path(), shell_command(IONOMONTH_BINARY, arguments) + " " + redirections);
  }
  [[nodiscard]] std::string read(const std::string& name) const { return read_file(folder.file(name)); }

  TempFolder folder;
};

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
    const std::vector<std::string> unanswered(ANSWERED.begin(), ANSWERED.end() - 2);
    EXPECT_EQ(shell.run(joined(unanswered, NAMED_OUTPUTS), c.redirection + " >out 2>err"), 1);
    EXPECT_EQ(shell.read("err"), "ionomonth: cannot read the console input: " + c.reason + "\n");
    EXPECT_EQ(shell.read("report.txt"), "last month's report\n");
    EXPECT_FALSE(file_exists(shell.folder.file("log.txt")));
  }
}

}  // namespace
}  // namespace ionomonth
