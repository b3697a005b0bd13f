// The station's files of records are never written over by an output: a shell pattern given to --input hands its
// other names to the log and the listing, and a name typed or given by slip may lead to a file of soundings. Every
// such run stops before anything is replaced, naming the file, and leaves every file as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/folder_run.h"
#include "support/run_options.h"
#include "support/small_records.h"

namespace ionomonth {
namespace {

const std::string HINT = "\nTry 'ionomonth --help' for more information.\n";

// The folder of a station that keeps one file per sounding, the files a.sao, b.sao, c.sao and d.sao.
void station_files(FolderRun& folder) {
  folder.put("2023-02.report", small_record(0, 0));
  folder.put("a.sao", small_record(1, 0));
  folder.put("b.sao", small_record(2, 0));
  folder.put("c.sao", small_record(3, 0));
  folder.put("d.sao", small_record(4, 0));
}

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  std::string answers;  // the console input; closed when empty
  int status;
  std::string message;  // the whole of standard error
};

void expect_refusals(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    RunSetup setup;
    setup.arguments = c.arguments;
    setup.answers = c.answers;
    setup.close_input = c.answers.empty();
    setup.prepare = station_files;
    const Outcome outcome = run_on(FIRST, setup);
    EXPECT_EQ(outcome.status, c.status) << c.name;
    if (c.answers.empty()) {
      EXPECT_EQ(outcome.out, "") << c.name;  // a dialogue shows its questions
    }
    EXPECT_EQ(outcome.err, c.message) << c.name;
    EXPECT_TRUE(outcome.written.empty()) << c.name;
  }
}

// --input a.sao, the other names of the pattern after it, then every question answered.
std::vector<std::string> pattern_of(const std::vector<std::string>& names, const std::vector<std::string>& more = {}) {
  std::vector<std::string> arguments = {"--input"};
  arguments.insert(arguments.end(), names.begin(), names.end());
  return joined(joined(joined(arguments, {"--report", "report.txt"}), more), QUESTIONS_ANSWERED);
}

TEST(StationFilesTest, AnArgumentThatNoFileTakesIsABadCommandLine) {
  const std::string each = "; each --input names one file or folder" + HINT;
  expect_refusals({
      {"a pattern of four: the fourth is left", pattern_of({"a.sao", "b.sao", "c.sao", "d.sao"}), "", 2,
       "ionomonth: no file takes the argument 'd.sao' (the log file takes 'b.sao', the listing file 'c.sao')" + each},
      {"the log and the listing named by options", pattern_of({"a.sao", "b.sao", "c.sao"}, NAMED_LOG_AND_LISTING), "",
       2, "ionomonth: no file takes the arguments 'b.sao' 'c.sao'" + each},
      {"the listing named by an option", pattern_of({"a.sao", "notes.txt", "other.txt"}, {"--listing", "listing.txt"}),
       "", 2, "ionomonth: no file takes the argument 'other.txt' (the log file takes 'notes.txt')" + each},
  });
}

TEST(StationFilesTest, AnOutputIsNeverAFileOfRecords) {
  const std::string holds = ", but it holds ionogram records; each --input names one file or folder" + HINT;
  expect_refusals({
      // Both other names of the pattern find a taker; the first of them is refused.
      {"a pattern of three", pattern_of({"a.sao", "b.sao", "c.sao"}), "", 2,
       "ionomonth: the argument 'b.sao' would name the log file" + holds},
      {"the listing's argument", pattern_of({"a.sao", "notes.txt", "c.sao"}), "", 2,
       "ionomonth: the argument 'c.sao' would name the listing file" + holds},
      {"an option's name", pattern_of({"a.sao"}, {"--log", "log.txt", "--plot", "d.sao"}), "", 2,
       "ionomonth: --plot d.sao names a file that holds ionogram records" + HINT},
      {"an option's name in a run that asks",
       {"--csv", "b.sao", "log.txt", "listing.txt"},
       STANDARD_ANSWERS,
       2,
       "ionomonth: --csv b.sao names a file that holds ionogram records" + HINT},
      // Names that the dialogue's answers hand out are refused when the file is named.
      {"a typed report",
       {"log.txt", "listing.txt"},
       "input.txt\nc.sao\nEastmoor Field\n1\n1\nPulse Sounder\n",
       1,
       "ionomonth: refusing to write the report file c.sao: it holds ionogram records\n"},
      {"an argument taken in a run that asks",
       {"b.sao", "listing.txt"},
       STANDARD_ANSWERS,
       1,
       "ionomonth: refusing to write the log file b.sao: it holds ionogram records\n"},
      {"a month's name that a pattern gives",
       joined({"--each-month", "--input", "input.txt", "--report", "{month}.report", "--listing", "{month}.listing",
               "--log", "log.txt"},
              QUESTIONS_ANSWERED),
       "", 1, "ionomonth: refusing to write the report file 2023-02.report: it holds ionogram records\n"},
      {"a name typed for the listing",
       {"log.txt"},
       STANDARD_ANSWERS + "d.sao\n",
       1,
       "ionomonth: refusing to write the listing file d.sao: it holds ionogram records\n"},
  });
}

TEST(StationFilesTest, ARunWritesOverItsOwnOutputs) {
  FolderRun folder;
  folder.put("input.txt", FIRST + SECOND);
  const std::vector<std::string> arguments =
      joined(joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS),
             {"--csv", "s.csv", "--hourly-csv", "h.csv", "--soundings-csv", "a.csv", "--plot", "p.svg"});
  ASSERT_EQ(folder.run(arguments, "", true).status, 0);
  const ProgramRun again = folder.run(arguments, "", true);
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, "");
}

}  // namespace
}  // namespace ionomonth
