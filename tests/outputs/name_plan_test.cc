// The plan of names on its own: every check of the names that a command line gives, made before anything is opened,
// and the name that each output takes in each month.
#include "outputs/name_plan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/small_records.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

// A command line's names, in a folder of its own that holds a file of records, "records.txt".
struct Names {
  // The stream is a temporary that closes at the end of the statement, so the records are written
  // out before make can look into the file.
  Names() { std::ofstream(folder.file("records.txt")) << FIRST; }
  // Every question answered, the input the file of records.
  void answer_every_question() {
    answers.input_files = {folder.file("records.txt")};
    answers.station_name = "Station";
    answers.system_name = "System";
    answers.scaling_type = 1;
    answers.editing_status = 1;
    outputs[REPORT] = folder.file("report.txt");
  }
  Status make() {
    // Takes the fields as they stand at the call, so a test sets or changes them first, then calls
    // make and asks the plan.
    return NamePlan::make({answers, outputs, arguments, each_month, month_chosen}, StandardStreams(), inputs, plan);
  }

  TempFolder folder;
  PresetAnswers answers;
  OutputNames outputs;
  std::vector<std::string> arguments;
  bool each_month = false;
  bool month_chosen = false;
  InputList inputs;
  NamePlan plan;
};

// Ends the messages of a refused command line, which go with exit status 2; the missing folder
// below gives status 1 and a message without this line.
constexpr const char* HELP_LINE = "\nTry 'ionomonth --help' for more information.";

TEST(NamePlanTest, EachMonthsNamesComeFromTheOptionsOrTheirPatterns) {
  Names names;
  names.answer_every_question();
  names.outputs[LISTING] = names.folder.file("listing.txt");
  names.outputs[output_of("csv")] = names.folder.file("month.csv");
  ASSERT_TRUE(names.make().ok());
  // A run of one month: the report is opened at its question, the log at its first line.
  EXPECT_EQ(names.plan.name_for(REPORT, 1996, 3), std::nullopt);
  EXPECT_EQ(names.plan.name_for(LOG, 1996, 3), std::nullopt);
  EXPECT_EQ(names.plan.name_for(LISTING, 1996, 3), names.folder.file("listing.txt"));
  EXPECT_EQ(names.plan.name_for(output_of("csv"), 1996, 3), names.folder.file("month.csv"));
  EXPECT_EQ(names.plan.name_for(output_of("plot"), 1996, 3), std::nullopt);
  EXPECT_EQ(names.plan.given(REPORT), names.folder.file("report.txt"));
  // Report, listing and csv: the report counts here although name_for gives nothing for it in a
  // run of one month.
  EXPECT_EQ(names.plan.option_outputs().size(), 3u);
  EXPECT_FALSE(names.plan.on_standard_output());

  Names pass;
  pass.answer_every_question();
  pass.each_month = true;
  pass.outputs[REPORT] = pass.folder.file("{month}.report");
  // The placeholder may name a folder. Nothing in this test creates 2024-12, and the plan is made
  // all the same.
  pass.outputs[LISTING] = pass.folder.file("{month}/listing");
  // The log may go without {month} in a run over months, unlike the listing in the cases below:
  // name_for gives nothing for it, and given returns the name as it was written.
  pass.outputs[LOG] = pass.folder.file("year.log");
  ASSERT_TRUE(pass.make().ok());
  EXPECT_EQ(pass.plan.name_for(REPORT, 1996, 3), pass.folder.file("1996-03.report"));
  EXPECT_EQ(pass.plan.name_for(LISTING, 2024, 12), pass.folder.file("2024-12/listing"));
  EXPECT_EQ(pass.plan.name_for(LOG, 1996, 3), std::nullopt);
  EXPECT_EQ(pass.plan.given(LOG), pass.folder.file("year.log"));
}

TEST(NamePlanTest, ABadCommandLineIsFoundBeforeAnythingIsOpened) {
  struct Case {
    const char* name;
    void (*change)(Names&);
    const char* message;  // after "ionomonth: ", "@" standing for the folder
  };
  const Case CASES[] = {
      {"an argument that no output takes",
       [](Names& n) {
         // The report has its name from answer_every_question, so the first two arguments go to
         // the log and the listing, and the third finds no output left.
         n.arguments = {"a.log", "b.listing", "c"};
       },
       "no file takes the argument 'c' (the log file takes 'a.log', the listing file 'b.listing'); each --input names "
       "one file or folder"},
      {"{month} without --each-month", [](Names& n) { n.outputs[output_of("csv")] = "{month}.csv"; },
       "without --each-month the name of --csv cannot hold {month}: '{month}.csv'"},
      {"a pattern without {month}",
       [](Names& n) {
         n.each_month = true;
         // The report gets a proper pattern so that the listing is the output complained of.
         n.outputs[REPORT] = "{month}.report";
         n.outputs[LISTING] = "listing";
       },
       "with --each-month the name of --listing must hold {month}: 'listing'"},
      {"two outputs of one file", [](Names& n) { n.outputs[output_of("plot")] = n.folder.file("report.txt"); },
       "--report and --plot name the same file @/report.txt"},
      {"an output over the input", [](Names& n) { n.outputs[LOG] = n.folder.file("records.txt"); },
       "--input and --log name the same file @/records.txt"},
      {"standard input with questions to ask",
       [](Names& n) {
         // Clears the answers, then gives back input and station. With the argument taken by the
         // log, the message lists the five that remain and leaves out station and log.
         n.answers = {};
         n.answers.input_files = {"-"};
         n.answers.station_name = "Station";
         n.outputs = {};
         n.arguments = {"a.log"};
       },
       "with '--input -' the records come from standard input, so nothing can be asked there: give --report, "
       "--scaling, --editing, --system, --listing"},
  };
  for (const Case& c : CASES) {
    Names names;
    names.answer_every_question();
    c.change(names);
    const Status status = names.make();
    std::string expected = std::string("ionomonth: ") + c.message + HELP_LINE;
    // The search starts from the front after each replacement, so it relies on a folder path that
    // holds no '@' of its own.
    for (std::size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, names.folder.path());
    EXPECT_EQ(status.message(), expected) << c.name;
    EXPECT_EQ(status.exit_status(), 2) << c.name;
  }
}

// The file is also the input, yet the message speaks of the records in it and not of two names for
// one file.
TEST(NamePlanTest, AnArgumentThatWouldNameAnOutputOverRecordsIsRefused) {
  Names names;
  names.answer_every_question();
  names.arguments = {names.folder.file("records.txt")};
  const Status status = names.make();
  EXPECT_EQ(status.message(), "ionomonth: the argument '" + names.folder.file("records.txt") +
                                  "' would name the log file, but it holds ionogram records; each --input names one "
                                  "file or folder" +
                                  HELP_LINE);
  EXPECT_EQ(status.exit_status(), 2);
}

// The folder named before the placeholder is looked for while the plan is made, and the message
// shows the pattern with {month} still in it.
TEST(NamePlanTest, AMissingFolderOfAPatternStopsTheRunAsAFolderOfAMonthRunDoes) {
  Names names;
  names.answer_every_question();
  names.each_month = true;
  names.outputs[REPORT] = names.folder.file("{month}.report");
  names.outputs[LISTING] = names.folder.file("missing/{month}.listing");
  const Status status = names.make();
  EXPECT_EQ(status.message(), "ionomonth: cannot open the folder of --listing '" +
                                  names.folder.file("missing/{month}.listing") + "': No such file or directory");
  EXPECT_EQ(status.exit_status(), 1);
}

}  // namespace
}  // namespace ionomonth
