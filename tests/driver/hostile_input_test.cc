// Hostile input files run through the whole program: a bad character in every kind of field, files cut short,
// indexes that lie, garbage, blank files, DOS line ends. Each case states the exit status, the message on standard
// error and every file the run wrote, with its bytes. Every file of the folder is there before the run, dated long
// ago (an earlier report, log and listing among them), so the check that the run wrote exactly those files also
// proves that the input and every file the run did not write kept their bytes and modification time: a run that
// stops writes none.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "reader/ionogram_record.h"
#include "record_writer.h"
#include "support/folder_run.h"
#include "support/small_records.h"

namespace ionomonth {
namespace {

// `text` with `replacement` written over it from column `column` of line `line` (both counted from 1).
std::string altered(std::string text, int line, std::size_t column, std::string_view replacement) {
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = text.find('\n', start) + 1;
  text.replace(start + column - 1, replacement.size(), replacement);
  return text;
}

// The first `lines` lines of `text`.
std::string first_lines(const std::string& text, int lines) {
  std::size_t end = 0;
  for (int i = 0; i < lines; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

// The line of the listing that holds the 31 per-day counts.
std::string listing_counts(const Outcome& outcome) {
  const std::string& listing = outcome.written.at("listing.txt");
  const std::size_t start = listing.find(" measurements/day\n") + 18;
  return listing.substr(start, listing.find('\n', start) - start);
}

const std::string NOTHING_STORED = "ionomonth: warning: no sounding was stored; the report is empty\n";

// The warning of an input that ends inside record `record`, after line `line`.
std::string cut_inside(int record, int line) {
  return "ionomonth: warning: the input ends inside record " + std::to_string(record) + ", after line " +
         std::to_string(line) + "; that record is not used\n";
}

TEST(HostileInputTest, ReferenceRunsWriteTheirFiles) {
  // The runs that later cases are compared with: one record, and no record at all.
  const Outcome one = run_on(FIRST);
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.err, "");
  ASSERT_EQ(one.written.size(), 3u);
  EXPECT_EQ(one.written.at("log.txt"), FIRST_LOG);
  EXPECT_EQ(one.written.at("report.txt").substr(0, 30), "Eastmoor Field                ");
  EXPECT_EQ(listing_counts(one).substr(0, 8), "   1   0");

  const Outcome none = run_on("");
  EXPECT_EQ(none.status, 0);
  EXPECT_EQ(none.err, NOTHING_STORED);
  ASSERT_EQ(none.written.size(), 3u);
  EXPECT_EQ(none.written.at("log.txt"), "") << "the log of an input without records is still named and written";
  std::string zeros;
  for (int day = 1; day <= 31; ++day) zeros += "   0";
  EXPECT_EQ(listing_counts(none), zeros);
}

TEST(HostileInputTest, ABadCharacterInAnyFieldStopsTheRun) {
  struct Case {
    const char* name;
    std::string input;
    std::string message;  // after "ionomonth: input file input.txt, "
  };
  // The second record starts on line 10: its index on lines 10-11, constants on 12, time stamp on 14, values on
  // 15-16, group 37 on 17, flags on 18.
  const Case CASES[] = {
      {"I3 in the index of the second record", FIRST + altered(SECOND, 2, 2, "l"),
       "line 11, column 1: the I3 field \" l4\" cannot be read"},
      {"tab in the index", FIRST + altered(SECOND, 1, 1, "\t"),
       "line 10, column 1: the I3 field \"\\x09 6\" cannot be read"},
      {"F7.3 constant", FIRST + altered(SECOND, 3, 3, "O"),
       "line 12, column 1: the F7.3 field \"  O.000\" cannot be read"},
      {"Z1 time stamp digit", FIRST + altered(SECOND, 5, 4, "G"),
       "line 14, column 4: the Z1 field \"G\" cannot be read"},
      {"NUL in an F8.3 value", FIRST + altered(SECOND, 6, 12, std::string(1, '\0')),
       "line 15, column 9: the F8.3 field \"   \\x00.000\" cannot be read"},
      {"F8.3 beyond the float range", FIRST + altered(SECOND, 7, 65, " 1.0E+99"),
       "line 16, column 65: the F8.3 field \" 1.0E+99\" is out of range"},
      {"E9.4E1 with a decimal comma", FIRST + altered(SECOND, 8, 6, ","),
       "line 17, column 1: the E9.4E1 field \"   1.,000\" cannot be read"},
      {"I1 flag", FIRST + altered(SECOND, 9, 14, "*"), "line 18, column 14: the I1 field \"*\" cannot be read"},
      {"CR inside a flag line", FIRST + altered(SECOND, 9, 3, "\r"),
       "line 18, column 3: the I1 field \"\\x0d\" cannot be read"},
  };
  for (const Case& c : CASES) {
    const Outcome outcome = run_on(c.input);
    EXPECT_EQ(outcome.status, 1) << c.name;
    EXPECT_EQ(outcome.err, "ionomonth: input file input.txt, " + c.message + "\n") << c.name;
    EXPECT_TRUE(outcome.written.empty()) << c.name;
  }
}

TEST(HostileInputTest, ABadFieldInTheFirstRecordWritesNothing) {
  const Outcome outcome = run_on(altered(FIRST, 1, 4, "x") + SECOND);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "ionomonth: input file input.txt, line 1, column 4: the I3 field \"x 1\" cannot be read\n");
  EXPECT_TRUE(outcome.written.empty());
}

TEST(HostileInputTest, GroupTwoTextTakesAnyCharacter) {
  // As long as the text it replaces, so that the record keeps its lines.
  const std::string text("NUL \0 CR \r tab \t DEL \x7f \xc3\xa9 .....", 31);
  const Outcome plain = run_on(FIRST + SECOND);
  const Outcome odd = run_on(FIRST + altered(SECOND, 4, 1, text));
  EXPECT_EQ(odd.status, 0) << odd.err;
  expect_same_outcome(odd, plain, "group 2 is kept and used nowhere");
}

TEST(HostileInputTest, AFileCutAfterAnyLineReportsWhatWasCompleteAndWarns) {
  const Outcome none = run_on("");
  const Outcome one = run_on(FIRST);
  const Outcome two = run_on(FIRST + SECOND);
  // Once the constants line of the cut record has been read, the header shows its constants 3 and 4.
  Outcome none_with_constants = none;
  std::string& report = none_with_constants.written.at("report.txt");
  report.replace(30, 5 + 4 + 10, "   510000 51.6359.4");
  for (int lines = 1; lines < RECORD_LINES; ++lines) {
    // Inside the first record nothing is complete: the report of an empty month, an empty log, and both warnings.
    Outcome first_cut = lines < 3 ? none : none_with_constants;
    first_cut.err = cut_inside(1, lines) + NOTHING_STORED;
    expect_same_outcome(run_on(first_lines(FIRST, lines)), first_cut,
                        "first record cut after line " + std::to_string(lines));
    // Inside the second record, the first is reported alone.
    Outcome second_cut = one;
    second_cut.err = cut_inside(2, RECORD_LINES + lines);
    expect_same_outcome(run_on(FIRST + first_lines(SECOND, lines)), second_cut,
                        "second record cut after line " + std::to_string(lines));
  }
  // A last line without its newline reads normally: the record is complete.
  expect_same_outcome(run_on(FIRST + SECOND.substr(0, SECOND.size() - 1)), two, "no newline at the end");
  // Blank lines after the last record are no record, however many: no warning, and nothing logged for them.
  for (const char* blank : {"\n", "\n\n", "  \n \n\n", "\r\n\r\n\r\n\r\n"}) {
    expect_same_outcome(run_on(FIRST + SECOND + blank), two, "blank lines at the end");
  }
  // A cut record after blank lines: the blank lines were a record (of the sounding before, repeated), and the cut
  // one is record 4.
  Outcome blank_then_cut = run_on(FIRST + SECOND + "\n\n" + first_lines(FIRST, 2));
  EXPECT_EQ(blank_then_cut.err, cut_inside(4, 2 * RECORD_LINES + 4));
  EXPECT_EQ(blank_then_cut.written.at("log.txt"), FIRST_LOG +
                                                      "     ionogram #, yr,day,hour:    2 2023   32   11\n"
                                                      "     ionogram #, yr,day,hour:    3 2023   32   11\n");
}

TEST(HostileInputTest, ALoneSignReadsAPositiveZero) {
  // Constant 3 (columns 15-21 of the constants line) as the header prints it beside constant 4: a sign alone, with
  // neither a digit nor a point, reads +0.0; a zero with a digit or a point keeps its sign.
  struct Case {
    const char* constant;
    const char* printed;
  };
  const Case CASES[] = {
      {"      -", "  0.0"}, {"-      ", "  0.0"}, {"   -   ", "  0.0"}, {"      +", "  0.0"},
      {"     -.", " -0.0"}, {"     -0", " -0.0"}, {" -0.000", " -0.0"}, {"-     0", " -0.0"},
  };
  for (const Case& c : CASES) {
    const Outcome outcome = run_on(altered(FIRST, 3, 15, c.constant));
    EXPECT_EQ(outcome.status, 0) << c.constant;
    EXPECT_EQ(outcome.file("report.txt").substr(39, 10), std::string(c.printed) + "359.4") << '"' << c.constant << '"';
  }
}

TEST(HostileInputTest, AnIndexAnnouncingMoreLinesThanTheFileHas) {
  // Group 11 "(20F6.3)" with 999 values would take 50 lines; the file ends after three of them.
  const std::string lines_of_digits = std::string(120, '1') + "\n";
  RecordWriter writer;
  writer.set_index_entry(11, 999);
  std::string lying;
  writer.append_to(lying);
  lying = first_lines(lying, 2) + lines_of_digits + lines_of_digits + lines_of_digits;
  Outcome first_alone = run_on(FIRST);
  first_alone.err = cut_inside(2, RECORD_LINES + 5);
  expect_same_outcome(run_on(FIRST + lying), first_alone, "end of input inside the group");
}

TEST(HostileInputTest, IndexEntriesOf999InEveryGroup) {
  // Every group announces 999 values (group 2 is one line whatever its entry) and the file has every line that this
  // takes, all of them 120 ones: the time stamp reads 11 111 11 11 11, 21 April 2011 at 11:11:11. The first record
  // after it must line up.
  std::string index_line;
  for (int i = 0; i < 40; ++i) index_line += "999";
  std::string record = index_line + "\n" + index_line + "\n";
  const std::string ones = std::string(120, '1') + "\n";
  for (std::size_t k = 1; k <= 42; ++k) {
    const int per_line = GROUP_LAYOUTS[k].values_per_line;
    const int lines = k == 2 ? 1 : (999 + per_line - 1) / per_line;
    for (int i = 0; i < lines; ++i) record += ones;
  }
  const Outcome outcome = run_on(record + FIRST);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  ASSERT_EQ(outcome.written.count("log.txt"), 1u);
  EXPECT_EQ(outcome.written.at("log.txt"),
            "     ionogram #, yr,day,hour:    1 2011  111   11\n"
            "     ionogram #, yr,day,hour:    2 2023   32   10\n");
  // April is gathered; the February record is reported as another month and skipped.
  EXPECT_EQ(outcome.out.substr(outcome.out.size() - 66),
            "    Data for mixed months, continuing for the Month of April     \n");
  std::string counts(31 * 4, ' ');
  for (std::size_t day = 0; day < 31; ++day) counts[day * 4 + 3] = day == 20 ? '1' : '0';
  EXPECT_EQ(listing_counts(outcome), counts);
}

TEST(HostileInputTest, NegativeEntriesAnnounceNoGroup) {
  // The second record's index gives -1 for the constants and -99 for the values: neither group is read, and both
  // keep the first record's values, as if the second record had repeated them.
  RecordWriter writer;
  writer.set_index_entry(1, -1);
  writer.set_index_entry(4, -99);
  writer.set_timestamp(23, 32, 11, 0, 0);
  writer.set_group(41, std::vector<double>(14, 1.0));
  std::string negative;
  writer.append_to(negative);
  ASSERT_NE(negative.find(" -1  0 11-99"), std::string::npos) << negative;
  const Outcome outcome = run_on(FIRST + negative);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  expect_same_outcome(outcome, run_on(FIRST + SECOND), "negative entries");
}

TEST(HostileInputTest, BinaryGarbage) {
  std::string garbage;
  std::uint32_t state = 2463534242u;
  for (int i = 0; i < 4096; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    garbage += static_cast<char>(state >> 24);
  }
  garbage[0] = '\x7f';
  garbage[1] = '\xfe';
  garbage[2] = '\x01';
  const Outcome outcome = run_on(garbage);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "ionomonth: input file input.txt, line 1, column 1: the I3 field \"\\x7f\\xfe\\x01\" cannot be read\n");
  EXPECT_TRUE(outcome.written.empty());
}

TEST(HostileInputTest, BlankFilesHoldNoRecord) {
  const Outcome none = run_on("");
  EXPECT_EQ(none.status, 0);
  // One line of blanks without a newline; blank lines, which would read as records of two blank index lines each
  // were anything but blank lines to follow them.
  expect_same_outcome(run_on(std::string(200, ' ')), none, "a line of blanks");
  expect_same_outcome(run_on("\n\n\n   \r\n\n"), none, "blank lines");
}

TEST(HostileInputTest, DosLineEndsGiveTheSameOutputs) {
  TempFolder folder;
  const ProgramRun generated = run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), {"--seed", "7", "month.txt"}, "");
  ASSERT_EQ(generated.status, 0) << generated.err;
  const std::string month = read_file(folder.file("month.txt"));
  std::string dos, mixed;
  int line = 0;
  for (const char c : month) {
    if (c == '\n') {
      dos += '\r';
      if (++line % 3 == 0) mixed += '\r';
    }
    dos += c;
    mixed += c;
  }
  const Outcome unix_copy = run_on(month);
  ASSERT_EQ(unix_copy.status, 0) << unix_copy.err;
  ASSERT_EQ(unix_copy.written.size(), 3u);
  expect_same_outcome(run_on(dos), unix_copy, "CR LF throughout");
  expect_same_outcome(run_on(mixed), unix_copy, "CR LF on some lines");
  // The operator's answers typed on a DOS console too.
  std::string dos_answers;
  for (const char c : STANDARD_ANSWERS) dos_answers += c == '\n' ? std::string("\r\n") : std::string(1, c);
  RunSetup dos_console;
  dos_console.answers = dos_answers;
  expect_same_outcome(run_on(dos, dos_console), unix_copy, "CR LF answers");
}

TEST(HostileInputTest, AVeryLongLineWithoutNewline) {
  // Only the first 120 columns of a line can matter: a megabyte of blanks after the last flag changes nothing.
  const std::string long_tail = FIRST + SECOND.substr(0, SECOND.size() - 1) + std::string(1 << 20, ' ');
  expect_same_outcome(run_on(long_tail), run_on(FIRST + SECOND), "long last line");
}

TEST(HostileInputTest, AnInputWhoseFirstLineNeverEnds) {
  // Endless zeros and no newline: the first field already stops the run.
  RunSetup zeros;
  zeros.answers = "/dev/zero\nreport.txt\nEastmoor Field\n1\n1\nPulse Sounder\n";
  const Outcome outcome = run_on("", zeros);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "ionomonth: input file /dev/zero, line 1, column 1: the I3 field \"\\x00\\x00\\x00\" cannot be read\n");
  EXPECT_TRUE(outcome.written.empty());
}

TEST(HostileInputTest, TheConsoleInputEndingAtAnyQuestion) {
  const std::string ended = "ionomonth: the console input ended before the dialogue was complete\n";
  // The six questions: after the input file's name the report file is opened, and its new file removed at the stop.
  std::size_t end = 0;
  for (int answered = 0; answered < 6; ++answered) {
    RunSetup cut;
    cut.answers = STANDARD_ANSWERS.substr(0, end);
    const Outcome outcome = run_on(FIRST, cut);
    const std::string name = std::to_string(answered) + " questions answered";
    EXPECT_EQ(outcome.status, 1) << name;
    EXPECT_EQ(outcome.err, ended) << name;
    EXPECT_TRUE(outcome.written.empty()) << name;
    end = STANDARD_ANSWERS.find('\n', end) + 1;
  }

  struct Case {
    const char* name;
    std::string answers;
    std::vector<std::string> arguments;
    std::string shown_last;  // the end of the console output
  };
  const std::string question = "File name missing or blank - please enter file name\nUNIT ";
  const Case CASES[] = {
      {"after an incorrect menu entry", "input.txt\nreport.txt\nS\n7\n", NAMED_LOG_AND_LISTING,
       " incorrect entry, try again\n Scaling Type\n       - Enter 1 for Manual scaling \n"
       "       - Enter 2 for Automatic scaling \n"},
      {"at the input file's name", "\n", {}, question + "10? "},
      {"at the report file's name", "input.txt\n \n", {}, question + "3? "},
      {"at the log file's name", STANDARD_ANSWERS, {}, question + "11? "},
      {"at the listing file's name", STANDARD_ANSWERS + "log.txt\n", {}, question + "4? "},
  };
  for (const Case& c : CASES) {
    RunSetup cut;
    cut.answers = c.answers;
    cut.arguments = c.arguments;
    const Outcome outcome = run_on(FIRST, cut);
    EXPECT_EQ(outcome.status, 1) << c.name;
    EXPECT_EQ(outcome.err, ended) << c.name;
    ASSERT_GE(outcome.out.size(), c.shown_last.size()) << c.name;
    EXPECT_EQ(outcome.out.substr(outcome.out.size() - c.shown_last.size()), c.shown_last) << c.name;
    EXPECT_TRUE(outcome.written.empty()) << c.name;
  }

  RunSetup closed;
  closed.close_input = true;
  const Outcome no_console = run_on(FIRST, closed);
  EXPECT_EQ(no_console.status, 1);
  EXPECT_EQ(no_console.err, ended);
  EXPECT_TRUE(no_console.written.empty());

  // A last answer without its newline is an answer.
  RunSetup unfinished;
  unfinished.answers = STANDARD_ANSWERS.substr(0, STANDARD_ANSWERS.size() - 1);
  expect_same_outcome(run_on(FIRST, unfinished), run_on(FIRST), "no newline after the last answer");
}

}  // namespace
}  // namespace ionomonth
