/*
 * Drives the dialogue that settles a run's files, names and menu choices. Most tests call
 * hold_dialogue in their own process through the Dialogue fixture: the answers are laid into a
 * string stream beforehand, and the prompts, the settings and the opened report file are examined
 * afterwards. Others run the whole program, the last of them as a child process on a pipe or a
 * pseudo-terminal, because a mistyped menu word stops a script but is asked again at a terminal.
 * The prompts are held as constants and compared in full, so their order and number count as much
 * as their wording.
 */
#include "console/dialogue.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstring>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "driver/run_files.h"
#include "outputs/ionogram_files.h"
#include "support/child_run.h"
#include "support/folder_run.h"
#include "support/small_records.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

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

// The bytes of the input file "month.txt" of a dialogue: the dialogue only opens it.
const std::string MONTH = "the month's records\n";

// An operator answering the dialogue in a folder of its own that holds the input file "month.txt"; the test types the
// answers into `in`.
struct Dialogue {
  Dialogue() { write_file(folder.file("month.txt"), MONTH); }
  // Holds the dialogue of a command line whose file names are `arguments`; as a run does, the inputs that options
  // name are listed before the dialogue.
  Status hold(std::vector<std::string> arguments = {}) {
    InputList inputs;
    // An input that cannot be listed ends the call here, before any question is asked.
    if (Status s = list_input_files(answers.input_files, holds_ionogram_records, inputs); !s.ok()) return s;
    files.set_inputs(std::move(inputs));
    FileNameQueue queue(std::move(arguments));
    return hold_dialogue(console, queue, answers, report_name, files, settings);
  }

  TempFolder folder;
  std::istringstream in;
  std::ostringstream out, err;
  // Built from the three streams, so it has to stay below them: members are initialised in the
  // order of their declaration.
  Console console{in, out, err};
  PresetAnswers answers;
  std::optional<std::string> report_name;  // as the report's option gives it
  RunFiles files;
  RunSettings settings;
};

TEST(DialogueTest, AsksInOrderAndRetriesTheMenus) {
  Dialogue d;
  // Scaling gets 0, 3 and 2. The first two lie outside its choices 1 and 2, so its menu appears
  // three times. Editing gets 4, an empty line and 3: an empty line is a wrong entry like any
  // other, so its menu appears three times as well.
  d.in.str(d.folder.file("month.txt") + "\n" + d.folder.file("report.txt") +
           "\nObservatory\n0\n3\n2\n4\n\n3\nSounder\n");
  ASSERT_TRUE(d.hold().ok());
  EXPECT_EQ(d.out.str(), PROMPTS_TO_SCALING + SCALING_MENU + INCORRECT + SCALING_MENU + INCORRECT + SCALING_MENU +
                             EDITING_MENU + INCORRECT + EDITING_MENU + INCORRECT + EDITING_MENU + SYSTEM_PROMPT);
  EXPECT_EQ(d.settings.scaling_type, 2);
  EXPECT_EQ(d.settings.editing_status, 3);
  // Names fill a field of 30 bytes: the 11 of "Observatory" and 19 blanks.
  EXPECT_EQ(d.settings.station_name, "Observatory                   ");
  EXPECT_EQ(d.settings.system_name, "Sounder                       ");
  EXPECT_EQ(d.files.output(REPORT).name(), d.folder.file("report.txt"));
  EXPECT_TRUE(d.files.output(REPORT).is_open());
}

TEST(DialogueTest, IntegerAnswersTakeTheFirstToken) {
  Dialogue d;
  // An answer ends at a blank or a comma. "  +2, 7" therefore counts as 2, with its sign accepted
  // and the 7 ignored, and the tab before "3 junk" is skipped like a blank.
  d.in.str(d.folder.file("month.txt") + "\n" + d.folder.file("report.txt") + "\nX\n  +2, 7\n\t3 junk\nY\n");
  ASSERT_TRUE(d.hold().ok());
  EXPECT_EQ(d.settings.scaling_type, 2);
  EXPECT_EQ(d.settings.editing_status, 3);
}

TEST(DialogueTest, NamesAreCutOrPaddedAndFileNamesTrimmed) {
  Dialogue d;
  // The station typed here has 34 characters, of which the first 30 are kept. The blanks around
  // the two file names must not become part of them.
  d.in.str("   " + d.folder.file("month.txt") + "  \n  " + d.folder.file("report.txt") +
           "\n1234567890123456789012345678901234\n1\n1\nshort\n");
  ASSERT_TRUE(d.hold().ok());
  EXPECT_EQ(d.settings.input_file_name, d.folder.file("month.txt"));
  EXPECT_EQ(d.settings.station_name, "123456789012345678901234567890");
  EXPECT_EQ(d.settings.system_name, "short                         ");
  EXPECT_EQ(d.files.output(REPORT).name(), d.folder.file("report.txt"));
  EXPECT_TRUE(d.files.output(REPORT).is_open());
}

TEST(DialogueTest, ANameOfUtf8IsCutBetweenCharacters) {
  // Each name typed as the station and given as the system: both fields take it alike.
  struct Case {
    const char* what;
    std::string name;
    std::string field;
  };
  // With 29 letters one byte of the 30 is left, so a character of two bytes would be split; it is
  // dropped whole and a blank takes its place. With 28 letters it fits exactly. A name that is not
  // valid UTF-8, here because of its last byte FF, is cut at byte 30 even inside a character.
  const std::string a29(29, 'a');
  const Case CASES[] = {
      {"a cut inside two bytes", a29 + "\xC3\xA3", a29 + " "},
      {"a cut after the first of three bytes", a29 + "\xE2\x82\xAC", a29 + " "},
      {"a cut after the second of three bytes", a29.substr(1) + "\xE2\x82\xAC", a29.substr(1) + "  "},
      {"a cut after the third of four bytes", a29.substr(2) + "\xF0\x9D\x84\x9Ez", a29.substr(2) + "   "},
      {"a name that fits exactly", a29.substr(1) + "\xC3\xA3", a29.substr(1) + "\xC3\xA3"},
      {"ASCII", a29 + "bcd", a29 + "b"},
      {"not UTF-8: cut inside the character", a29 + "\xC3\xA3\xFF", a29 + "\xC3"},
  };
  for (const Case& c : CASES) {
    Dialogue d;
    d.answers.system_name = c.name;
    d.in.str(d.folder.file("month.txt") + "\n" + d.folder.file("report.txt") + "\n" + c.name + "\n1\n1\n");
    ASSERT_TRUE(d.hold().ok()) << c.what;
    EXPECT_EQ(d.settings.station_name, c.field) << c.what;
    EXPECT_EQ(d.settings.system_name, c.field) << c.what;
  }
}

TEST(DialogueTest, BlankNamesTakeTheArgumentsThenAsk) {
  Dialogue d;
  // The first empty line takes the input's name from the command line. The second finds no name
  // left there, so the prompt for a missing name appears; the line of blanks brings it up once
  // more, and the fourth line is accepted.
  d.in.str("\n\n  \n" + d.folder.file("report.txt") + "\nS\n1\n1\nY\n");
  ASSERT_TRUE(d.hold({"  " + d.folder.file("month.txt") + " "}).ok());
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
  // The first seven rows end the input at one question after another. "1.0" is refused because the
  // whole token must be a number of the menu. "@/./month.txt" is the input under another path,
  // which comparing the names as text would miss. Usable lines follow the refused station and
  // system names, yet the run stops and does not try them. The row with a NUL gives its length,
  // 37, since the literal would otherwise end at that byte.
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
      {"a word and more", "@/month.txt\n@/report.txt\nS\nautomatics\n",
       "\"automatics\" is neither a number nor a word of the menu (manual or automatic)"},
      {"a word of the other menu", "@/month.txt\n@/report.txt\nS\nmixed\n",
       "\"mixed\" is neither a number nor a word of the menu (manual or automatic)"},
      {"words apart", "@/month.txt\n@/report.txt\nS\n1\nnothing edited\n",
       "\"nothing\" is neither a number nor a word of the menu (edited, not-edited or mixed)"},
      {"missing input", "@/nothing.txt\n@/report.txt\n", "input file not found: @/nothing.txt"},
      {"input as report", "@/month.txt\n@/./month.txt\n", "refusing to write the report file @/./month.txt"},
      {"folder as input", "@\n@/report.txt\n", "cannot read input file @: Is a directory"},
      {"report in a missing folder", "@/month.txt\n@/none/report.txt\n",
       "cannot open report file @/none/report.txt: No such file or directory"},
      {"station with a tab", "@/month.txt\n@/report.txt\nS\tT\nS\n1\n1\nY\n",
       "refusing the station name \"S\\x09T\": a name holds no control characters"},
      {"system with a NUL", std::string("@/month.txt\n@/report.txt\nS\n1\n1\nY\0Z\nY\n", 37),
       "refusing the system name \"Y\\x00Z\": a name holds no control characters"},
  };
  for (const Case& c : CASES) {
    Dialogue d;
    const auto expand = [&](std::string text) {
      // Each round searches from the start again, which relies on the folder's path holding no "@"
      // of its own.
      for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, d.folder.path());
      return text;
    };
    d.in.str(expand(c.answers));
    const Status status = d.hold();
    EXPECT_FALSE(status.ok()) << c.name;
    EXPECT_EQ(status.exit_status(), 1) << c.name;
    // Only a part of the message is looked for, so a row may give just the words that matter.
    EXPECT_NE(status.message().find(expand(c.message)), std::string::npos) << c.name << ": " << status.message();
    // Whatever stopped the dialogue, the attempt to open a missing input must not have created it,
    // and the real input must keep its bytes.
    EXPECT_FALSE(file_exists(d.folder.file("nothing.txt"))) << c.name;
    EXPECT_EQ(read_file(d.folder.file("month.txt")), MONTH) << c.name;
  }
}

TEST(DialogueTest, AtATerminalAnyAnswerButAChoiceIsAskedAgain) {
  // The answers that stop a run from a script (DialogueTest.StopsWithAMessage), typed at a terminal instead.
  Dialogue d;
  d.console.input_is_terminal = true;
  // Five lines are refused at scaling (semi, 1.0, automatics, mixed, 0) before "automatic" is
  // taken, and three at editing (nothing edited, 99999999999, the empty line) before "mixed". The
  // long number does not fit a 32-bit int and must count as a wrong entry.
  d.in.str(d.folder.file("month.txt") + "\n" + d.folder.file("report.txt") +
           "\nS\nsemi\n1.0\nautomatics\nmixed\n0\nautomatic\nnothing edited\n99999999999\n\nmixed\nY\n");
  ASSERT_TRUE(d.hold().ok());
  std::string scaling_tries, editing_tries;
  for (int tries = 0; tries < 5; ++tries) scaling_tries += SCALING_MENU + INCORRECT;
  for (int tries = 0; tries < 3; ++tries) editing_tries += EDITING_MENU + INCORRECT;
  EXPECT_EQ(d.out.str(),
            PROMPTS_TO_SCALING + scaling_tries + SCALING_MENU + editing_tries + EDITING_MENU + SYSTEM_PROMPT);
  EXPECT_EQ(d.settings.scaling_type, 2);
  EXPECT_EQ(d.settings.editing_status, 3);
  EXPECT_EQ(d.err.str(), "");
}

TEST(DialogueTest, AtATerminalTheEndOfTheInputStillStops) {
  Dialogue d;
  d.console.input_is_terminal = true;
  // "semi" brings the menu up again, and then the input ends. Without a stop there, a terminal
  // whose input has ended would be asked over and over.
  d.in.str(d.folder.file("month.txt") + "\n" + d.folder.file("report.txt") + "\nS\nsemi\n");
  const Status status = d.hold();
  EXPECT_EQ(status.exit_status(), 1);
  EXPECT_NE(status.message().find("console input ended"), std::string::npos) << status.message();
  EXPECT_EQ(d.out.str(), PROMPTS_TO_SCALING + SCALING_MENU + INCORRECT + SCALING_MENU);
}

TEST(DialogueTest, PresetAnswersAreNotAsked) {
  Dialogue d;
  // Only the system name stays unset, so its prompt is the only one to appear. The preset station
  // name is cut to 30 bytes like a typed one.
  d.answers.input_files = {d.folder.file("month.txt")};
  d.report_name = d.folder.file("report.txt");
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
  EXPECT_EQ(d.files.output(REPORT).name(), d.folder.file("report.txt"));
  EXPECT_TRUE(d.files.output(REPORT).is_open());
}

TEST(DialogueTest, OutputOverTheInputLeavesTheInputAlone) {
  Dialogue d;
  // Opening the report for writing would empty the input of the same name, so the refusal has to
  // come before the file is opened. The bytes read back show that it did.
  d.in.str(d.folder.file("month.txt") + "\n" + d.folder.file("month.txt") + "\n");
  EXPECT_FALSE(d.hold().ok());
  EXPECT_EQ(read_file(d.folder.file("month.txt")), MONTH);
}

TEST(DialogueTest, MenuWordsCountAsTheirNumbers) {
  // A whole run answered with words must do exactly what the run answered with the numbers does.
  struct Case {
    const char* scaling;  // the lines typed at the scaling menu
    const char* editing;  // and at the editing menu
    const char* scaling_numbers;
    const char* editing_numbers;
  };
  // A word ends at a blank or a comma, as a number does, so "automatic, please" and "mixed 2"
  // count by their first word. "n" begins both not-edited and non-edited, but these are one
  // choice, so it is not ambiguous. Wrong entries before the word stand in both columns, which
  // makes the two runs print the same number of menus.
  const Case CASES[] = {
      {"manual", "edited", "1", "1"},
      {"automatic", "not-edited", "2", "2"},
      {"AUTOMATIC", "Mixed", "2", "3"},
      {"Manual", "NOT-EDITED", "1", "2"},
      {"  automatic, please", "\tmixed 2", "2", "3"},
      {"0\nmanual", "\n7\nedited", "0\n1", "\n7\n1"},
      // Beginnings that name one choice, and the editing as the report prints it.
      {"auto", "non-edited", "2", "2"},
      {"MAN", "Non-Edited", "1", "2"},
      {"a", "not", "2", "2"},
      {"Manu", "n", "1", "2"},
      {"m", "e", "1", "1"},
      {"autom", "MIX", "2", "3"},
      {"au", "non-e", "2", "2"},
  };
  const auto answers = [](const char* scaling, const char* editing) {
    return "input.txt\nreport.txt\nEastmoor Field\n" + std::string(scaling) + "\n" + editing + "\nPulse Sounder\n";
  };
  for (const Case& c : CASES) {
    RunSetup words, numbers;
    words.answers = answers(c.scaling, c.editing);
    numbers.answers = answers(c.scaling_numbers, c.editing_numbers);
    const Outcome expected = run_on(FIRST, numbers);
    ASSERT_EQ(expected.status, 0) << c.scaling << ": " << expected.err;
    expect_same_outcome(run_on(FIRST, words), expected, std::string(c.scaling) + " / " + c.editing);
  }
}

// Runs the program in `folder` with `arguments`, `typed` coming to its standard input through `input`: the end of a
// pipe's input is the end of the console input; a terminal stays open, as at a keyboard.
ProgramRun run_typed(const TempFolder& folder, const std::vector<std::string>& arguments, const std::string& typed,
                     ChildInput input) {
  // Declared before the child run, so that it is destroyed after it: the setup holds only a
  // pointer to this terminal.
  std::optional<PseudoTerminal> terminal;
  ChildSetup setup;
  setup.arguments = arguments;
  if (input == ChildInput::TERMINAL) {
    terminal.emplace(PseudoTerminal::Mode::NO_ECHO);
    if (!terminal->opened()) {
      // The ASSERT macros cannot be used in a function that returns a value, so the failure is
      // recorded and the function left by hand.
      ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(terminal->error());
      return {};
    }
    setup.input = ChildInput::TERMINAL;
    setup.terminal = &*terminal;
  }
  ChildRun run(folder.path(), setup);
  EXPECT_TRUE(run.started());
  // Typed before the program reads its first answer.
  EXPECT_TRUE(run.type(typed));
  const int raw = run.ended();
  // A child that did not exit by itself, such as one ended by a signal, gives -1, which no exit
  // status can equal.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, run.out(), run.err()};
}

TEST(DialogueTest, AMistypedMenuWordIsAskedAgainAtATerminalAndStopsAScript) {
  const std::string mistyped = "month.txt\nreport.txt\nS\nsemi\nmanual\nedited\nY\n";
  const std::string typed_right = "month.txt\nreport.txt\nS\nmanual\nedited\nY\n";
  // A folder for each run, so that files written by one cannot be taken for those of another.
  TempFolder right, terminal, script;
  for (const TempFolder* folder : {&right, &terminal, &script}) {
    write_file(folder->file("month.txt"), FIRST + SECOND);
  }
  const std::vector<std::string> arguments = {"log.txt", "listing.txt"};
  const ProgramRun expected = run_typed(right, arguments, typed_right, ChildInput::PIPE);
  ASSERT_EQ(expected.status, 0) << expected.err;

  // At a terminal: the message and the menu once more, then the run that the right answer makes.
  const ProgramRun retried = run_typed(terminal, arguments, mistyped, ChildInput::TERMINAL);
  EXPECT_EQ(retried.status, 0) << retried.err;
  EXPECT_EQ(retried.err, "");
  std::string expected_out = expected.out;
  // The retry differs from the right run at one place only: after the first scaling menu come the
  // message and the menu again. The check on the beginning makes sure that the insertion falls
  // exactly there.
  const std::size_t after_menu = (PROMPTS_TO_SCALING + SCALING_MENU).size();
  ASSERT_EQ(expected_out.substr(0, after_menu), PROMPTS_TO_SCALING + SCALING_MENU);
  expected_out.insert(after_menu, INCORRECT + SCALING_MENU);
  EXPECT_EQ(retried.out, expected_out);
  for (const char* name : {"report.txt", "log.txt", "listing.txt"}) {
    EXPECT_EQ(read_file(terminal.file(name)), read_file(right.file(name))) << name;
  }

  // From a pipe: the run stops at the word, with nothing written.
  const ProgramRun stopped = run_typed(script, arguments, mistyped, ChildInput::PIPE);
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.err,
            "ionomonth: the answer \"semi\" is neither a number nor a word of the menu (manual or automatic)\n");
  EXPECT_EQ(stopped.out, PROMPTS_TO_SCALING + SCALING_MENU);
  for (const char* name : {"report.txt", "log.txt", "listing.txt"}) {
    // The report's name was accepted before the mistyped word, yet no file of that name may be
    // left behind.
    EXPECT_FALSE(file_exists(script.file(name))) << name;
  }
}

}  // namespace
}  // namespace ionomonth
