/*
 * Feeds typed answers to hold_dialogue through string streams and checks the prompts printed, the
 * settings gathered, the report opened and the message on failure. The fixture owns the streams,
 * the argument queue, the preset answers and the results, so a test fills the first three, calls
 * hold() and then reads the rest. File names are real paths in a temporary folder, because the
 * dialogue opens the files it is told of. The menu word test instead compares whole runs made
 * through run_on.
 */
#include "driver/dialogue.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/folder_run.h"
#include "support/small_records.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

// Prompts are compared character for character, so the blanks at line ends in these texts count.
const std::string PROMPTS_TO_SCALING =
    " Enter name of input file.\n"
    " Enter name of output file.\n"
    " Enter ionosonde station name, A30\n";
const std::string SCALING_MENU =
    " Scaling Type\n"
    "       - Enter 1 for Manual scaling \n"
    "       - Enter 2 for Automatic scaling \n";
const std::string EDITING_MENU =
    " Data Editing \n"
    "       - Enter 1 for Edited \n"
    "       - Enter 2 for Not-edited\n"
    "       - Enter 3 for Mixed\n";
const std::string SYSTEM_PROMPT = " Enter ionosonde system name, A30\n";
const std::string INCORRECT = " incorrect entry, try again\n";

// An operator answering the dialogue in a folder of its own, with an empty input file "month.txt".
struct Dialogue {
  // Tests pass an empty `typed` and refill `in` with str() before hold(), because their answers
  // contain the folder's path, which is known only once the fixture is built.
  explicit Dialogue(const std::string& typed, std::vector<std::string> arguments = {})
      : in(typed), queue(std::move(arguments)) {
    write_file(folder.file("month.txt"), "");
  }
  // With `answers` untouched every question is asked; the prompts go to `out`, and the results to
  // `files` and `settings`.
  Status hold() { return hold_dialogue(console, queue, answers, files, settings); }

  TempFolder folder;
  std::istringstream in;
  std::ostringstream out, err;
  // Declared after the three streams it is built from, since members are initialised in
  // declaration order.
  Console console{in, out, err};
  FileNameQueue queue;
  PresetAnswers answers;
  RunFiles files;
  RunSettings settings;
};

TEST(DialogueTest, AsksInOrderAndRetriesTheMenus) {
  Dialogue d("");
  d.in.str(d.folder.file("month.txt") + "\n" + d.folder.file("report.txt") +
           "\nObservatory\n0\n3\n2\n4\n\n3\nSounder\n");
  ASSERT_TRUE(d.hold().ok());
  // A number off the menu and a blank line both count as incorrect and bring the whole menu back:
  // 0 and 3 are refused before 2 at scaling, 4 and the blank line before 3 at editing.
  EXPECT_EQ(d.out.str(), PROMPTS_TO_SCALING + SCALING_MENU + INCORRECT + SCALING_MENU + INCORRECT + SCALING_MENU +
                             EDITING_MENU + INCORRECT + EDITING_MENU + INCORRECT + EDITING_MENU + SYSTEM_PROMPT);
  EXPECT_EQ(d.settings.scaling_type, 2);
  EXPECT_EQ(d.settings.editing_status, 3);
  EXPECT_EQ(d.settings.station_name, "Observatory                   ");
  EXPECT_EQ(d.settings.system_name, "Sounder                       ");
  EXPECT_EQ(d.files.report.name(), d.folder.file("report.txt"));
  EXPECT_TRUE(d.files.report.is_open());
}

TEST(DialogueTest, IntegerAnswersTakeTheFirstToken) {
  Dialogue d("");
  // Blanks, a tab or a plus sign may come before the number, and a comma or a blank ends it: "
  // +2, 7" gives 2 and "\t3 junk" gives 3.
  d.in.str(d.folder.file("month.txt") + "\n" + d.folder.file("report.txt") + "\nX\n  +2, 7\n\t3 junk\nY\n");
  ASSERT_TRUE(d.hold().ok());
  EXPECT_EQ(d.settings.scaling_type, 2);
  EXPECT_EQ(d.settings.editing_status, 3);
}

TEST(DialogueTest, NamesAreCutOrPaddedAndFileNamesTrimmed) {
  Dialogue d("");
  // The station name has 34 characters and keeps its first 30; "short" is filled up with blanks to
  // the same width.
  d.in.str("   " + d.folder.file("month.txt") + "  \n  " + d.folder.file("report.txt") +
           "\n1234567890123456789012345678901234\n1\n1\nshort\n");
  ASSERT_TRUE(d.hold().ok());
  EXPECT_EQ(d.settings.input_file_name, d.folder.file("month.txt"));
  EXPECT_EQ(d.settings.station_name, "123456789012345678901234567890");
  EXPECT_EQ(d.settings.system_name, "short                         ");
  EXPECT_EQ(d.files.report.name(), d.folder.file("report.txt"));
  EXPECT_TRUE(d.files.report.is_open());
}

TEST(DialogueTest, BlankNamesTakeTheArgumentsThenAsk) {
  Dialogue d("", {});
  d.queue = FileNameQueue({"  " + d.folder.file("month.txt") + " "});
  // The first blank line takes the only queued argument as the input name. The second finds the
  // queue empty, so the report name is asked for; the line of two blanks makes it ask again, hence
  // two UNIT 3 requests.
  d.in.str("\n\n  \n" + d.folder.file("report.txt") + "\nS\n1\n1\nY\n");
  ASSERT_TRUE(d.hold().ok());
  EXPECT_EQ(d.settings.input_file_name, d.folder.file("month.txt"));
  EXPECT_EQ(d.settings.report_file_name, d.folder.file("report.txt"));
  EXPECT_EQ(d.out.str(),
            " Enter name of input file.\n Enter name of output file.\n"
            "File name missing or blank - please enter file name\nUNIT 3? "
            "File name missing or blank - please enter file name\nUNIT 3? " +
                std::string(" Enter ionosonde station name, A30\n") + SCALING_MENU + EDITING_MENU + SYSTEM_PROMPT);
}

TEST(DialogueTest, StopsWithAMessage) {
  struct Case {
    const char* name;
    std::string answers;  // "@" stands for the folder
    const char* message;
  };
  // A token that is neither a number nor a full word of the current menu ends the dialogue, unlike
  // a wrong number, which is asked again. The file cases give no station name: were the files
  // checked later, the message would be that console input ended.
  const Case CASES[] = {
      {"no input name", "", "console input ended"},
      {"no report name", "@/month.txt\n", "console input ended"},
      {"no report name asked", "@/month.txt\n\n", "console input ended"},
      {"no station", "@/month.txt\n@/report.txt\n", "console input ended"},
      {"no scaling", "@/month.txt\n@/report.txt\nS\n", "console input ended"},
      {"no editing", "@/month.txt\n@/report.txt\nS\n1\n", "console input ended"},
      {"no system", "@/month.txt\n@/report.txt\nS\n1\n2\n", "console input ended"},
      {"neither number nor word", "@/month.txt\n@/report.txt\nS\none\n",
       "the answer \"one\" is neither a number nor a word of the menu (manual or automatic)"},
      {"a real", "@/month.txt\n@/report.txt\nS\n1.0\n", "\"1.0\" is neither a number nor a word of the menu"},
      {"a prefix of a word", "@/month.txt\n@/report.txt\nS\nauto\n",
       "\"auto\" is neither a number nor a word of the menu (manual or automatic)"},
      {"a word of the other menu", "@/month.txt\n@/report.txt\nS\nmixed\n",
       "\"mixed\" is neither a number nor a word of the menu (manual or automatic)"},
      {"words apart", "@/month.txt\n@/report.txt\nS\n1\nnot edited\n",
       "\"not\" is neither a number nor a word of the menu (edited, not-edited or mixed)"},
      {"missing input", "@/nothing.txt\n@/report.txt\n", "input file not found: @/nothing.txt"},
      {"input as report", "@/month.txt\n@/./month.txt\n", "refusing to write the report file @/./month.txt"},
      {"folder as input", "@\n@/report.txt\n", "cannot read input file @: Is a directory"},
      {"report in a missing folder", "@/month.txt\n@/none/report.txt\n",
       "cannot open report file @/none/report.txt: No such file or directory"},
  };
  for (const Case& c : CASES) {
    Dialogue d("");
    // Used on the expected messages too, since they quote the paths as typed.
    const auto expand = [&](std::string text) {
      for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, d.folder.path());
      return text;
    };
    d.in.str(expand(c.answers));
    const Status status = d.hold();
    EXPECT_FALSE(status.ok()) << c.name;
    EXPECT_EQ(status.exit_status(), 1) << c.name;
    EXPECT_NE(status.message().find(expand(c.message)), std::string::npos) << c.name << ": " << status.message();
    // A mistyped input name must not leave a new file behind.
    EXPECT_FALSE(file_exists(d.folder.file("nothing.txt"))) << c.name;
    EXPECT_EQ(read_file(d.folder.file("month.txt")), "") << c.name;
  }
}

TEST(DialogueTest, PresetAnswersAreNotAsked) {
  Dialogue d("");
  d.answers.input_files = {" " + d.folder.file("month.txt")};
  d.answers.report_file = d.folder.file("report.txt");
  // Preset names are cut to 30 characters like typed ones; here the cut falls just after the blank
  // that follows "longer".
  d.answers.station_name = "A station name that is longer than thirty";
  d.answers.scaling_type = 2;
  d.answers.editing_status = 3;
  d.in.str("typed system\n");
  ASSERT_TRUE(d.hold().ok());
  EXPECT_EQ(d.out.str(), SYSTEM_PROMPT);
  EXPECT_EQ(d.settings.station_name, "A station name that is longer ");
  EXPECT_EQ(d.settings.system_name, "typed system                  ");
  EXPECT_EQ(d.settings.scaling_type, 2);
  EXPECT_EQ(d.settings.editing_status, 3);
  EXPECT_EQ(d.files.report.name(), d.folder.file("report.txt"));
  EXPECT_TRUE(d.files.report.is_open());
}

TEST(DialogueTest, OutputOverTheInputLeavesTheInputAlone) {
  Dialogue d("");
  // The input has content here because emptying an already empty file would go unnoticed.
  write_file(d.folder.file("month.txt"), "data\n");
  d.in.str(d.folder.file("month.txt") + "\n" + d.folder.file("month.txt") + "\n");
  EXPECT_FALSE(d.hold().ok());
  EXPECT_EQ(read_file(d.folder.file("month.txt")), "data\n");
}

TEST(DialogueTest, MenuWordsCountAsTheirNumbers) {
  // A whole run answered with words must do exactly what the run answered with the numbers does.
  struct Case {
    const char* scaling;  // the lines typed at the scaling menu
    const char* editing;  // and at the editing menu
    const char* scaling_numbers;
    const char* editing_numbers;
  };
  // Case is ignored and only the first token counts, as with numbers. The last row also goes
  // through refused entries, so the prompts repeated after them must match as well.
  const Case CASES[] = {
      {"manual", "edited", "1", "1"},
      {"automatic", "not-edited", "2", "2"},
      {"AUTOMATIC", "Mixed", "2", "3"},
      {"Manual", "NOT-EDITED", "1", "2"},
      {"  automatic, please", "\tmixed 2", "2", "3"},
      {"0\nmanual", "\n7\nedited", "0\n1", "\n7\n1"},
  };
  // Either argument may span several lines, which lets a row include refused entries before the
  // accepted one.
  const auto answers = [](const char* scaling, const char* editing) {
    return "input.txt\nreport.txt\nEastmoor Field\n" + std::string(scaling) + "\n" + editing + "\nPulse Sounder\n";
  };
  for (const Case& c : CASES) {
    RunSetup words, numbers;
    words.answers = answers(c.scaling, c.editing);
    numbers.answers = answers(c.scaling_numbers, c.editing_numbers);
    const Outcome expected = run_on(FIRST, numbers);
    // Without this check, two runs that failed alike would pass as equal.
    ASSERT_EQ(expected.status, 0) << c.scaling << ": " << expected.err;
    expect_same_outcome(run_on(FIRST, words), expected, std::string(c.scaling) + " / " + c.editing);
  }
}

}  // namespace
}  // namespace ionomonth
