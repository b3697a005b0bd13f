/*
 * Checks the command line at two levels: the parser called directly, with its Options and Status
 * examined, and the whole program run in a folder through run_on, with its exit status, streams
 * and written files examined. Several whole-run tests compare two runs: the plain arguments run
 * first, and their Outcome, sometimes with a warning added, is what the variant must give.
 * closed_input serves runs that should need no typed answer, with_arguments those that may read
 * some. The tables of refused arguments hold the messages in full, so a new option that makes a
 * prefix ambiguous or lies near a misspelt name shows up there.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "support/folder_run.h"
#include "support/small_records.h"
#include "support/text_lines.h"

namespace ionomonth {
namespace {

// Parses arguments that are expected to be good. A failed parse is recorded together with its
// message but does not end the test, so the caller still gets the Options and its own checks run
// as well.
Options parsed(const std::vector<std::string>& arguments) {
  Options options;
  const Status status = parse_options(arguments, options);
  EXPECT_TRUE(status.ok()) << status.message();
  return options;
}

TEST(OptionsTest, EachOptionSetsItsAnswer) {
  // Both ways of giving a value are mixed here: --report=out.txt as one argument, the others as an
  // option followed by its value.
  const Options o = parsed({"--input",
                            "in.txt",
                            "--report=out.txt",
                            "--log",
                            "l",
                            "--listing",
                            "li",
                            "--station",
                            "Station X",
                            "--system",
                            "Sys",
                            "--scaling",
                            "automatic",
                            "--editing",
                            "not-edited",
                            "--csv",
                            "s.csv",
                            "--hourly-csv",
                            "h.csv",
                            "--soundings-csv",
                            "x.csv",
                            "--plot",
                            "p.svg",
                            "--month",
                            "1996-03",
                            "--exclude-letters",
                            "DEU"});
  EXPECT_EQ(o.answers.input_files, std::vector<std::string>{"in.txt"});
  EXPECT_EQ(o.outputs[REPORT], "out.txt");
  EXPECT_EQ(o.outputs[LOG], "l");
  EXPECT_EQ(o.outputs[LISTING], "li");
  EXPECT_EQ(o.answers.station_name, "Station X");
  EXPECT_EQ(o.answers.system_name, "Sys");
  // Menu words are stored as the numbers of their menus: automatic is choice 2 of the scaling
  // menu, and not-edited is choice 2 of the editing menu.
  EXPECT_EQ(o.answers.scaling_type, 2);
  EXPECT_EQ(o.answers.editing_status, 2);
  // The exports are looked up by their option's name without the dashes, where the report, log and
  // listing above have index constants.
  EXPECT_EQ(o.outputs[output_of("csv")], "s.csv");
  EXPECT_EQ(o.outputs[output_of("hourly-csv")], "h.csv");
  EXPECT_EQ(o.outputs[output_of("soundings-csv")], "x.csv");
  EXPECT_EQ(o.outputs[output_of("plot")], "p.svg");
  EXPECT_EQ(o.excluded_letters, "DEU");
  // This has to end the test when it fails, because the next two lines read through the optional,
  // which is undefined when it is empty.
  ASSERT_TRUE(o.month.has_value());
  EXPECT_EQ(o.month->year, 1996);
  EXPECT_EQ(o.month->month, 3);
  EXPECT_FALSE(o.help);
  EXPECT_FALSE(o.version);
  // Each argument above is an option or the value of one, so nothing may be left over as a file
  // name.
  EXPECT_TRUE(o.file_names.empty());
}

TEST(OptionsTest, FileNamesAreKeptWithoutTheirBlanks) {
  // Station and system names keep their blanks: they are texts of the report, not names of files.
  const Options o = parsed({"--input", " in.txt\t", "--input", "\t month/ ", "--report= out.txt", "--log", "l ",
                            "--listing", " li", "--csv", " s.csv ", "--plot", "\tp.svg", "--station", " S "});
  // Tabs count as blanks too. A repeated --input adds to the list instead of replacing the earlier
  // name, the order is kept, and the slash after a folder's name stays.
  EXPECT_EQ(o.answers.input_files, (std::vector<std::string>{"in.txt", "month/"}));
  EXPECT_EQ(o.outputs[REPORT], "out.txt");
  EXPECT_EQ(o.outputs[LOG], "l");
  EXPECT_EQ(o.outputs[LISTING], "li");
  EXPECT_EQ(o.outputs[output_of("csv")], "s.csv");
  EXPECT_EQ(o.outputs[output_of("plot")], "p.svg");
  EXPECT_EQ(o.answers.station_name, " S ");
}

TEST(OptionsTest, MenuAnswersByWordInAnyCaseOrByNumber) {
  struct Case {
    std::vector<std::string> arguments;
    int scaling;
    int editing;
  };
  const Case CASES[] = {
      {{"--scaling", "manual", "--editing", "edited"}, 1, 1},
      {{"--scaling", "1", "--editing", "3"}, 1, 3},
      {{"--scaling=2", "--editing=mixed"}, 2, 3},
      {{"--scaling", "MANUAL", "--editing", "Not-Edited"}, 1, 2},
      {{"--scaling=AutoMatic", "--editing=MIXED"}, 2, 3},
  };
  for (const Case& c : CASES) {
    const Options o = parsed(c.arguments);
    EXPECT_EQ(o.answers.scaling_type, c.scaling) << c.arguments[1];
    EXPECT_EQ(o.answers.editing_status, c.editing) << c.arguments[1];
  }
}

TEST(OptionsTest, MonthTakesAnyYearOfFourDigits) {
  struct Good {
    const char* value;
    int year, month;
  };
  // Year 0 is a year like the others: 0000-01 must come back as a month that is present with year
  // 0, not as if no month had been given.
  const Good GOOD[] = {{"0000-01", 0, 1},     {"0001-12", 1, 12},   {"1899-12", 1899, 12}, {"1950-01", 1950, 1},
                       {"2065-12", 2065, 12}, {"2100-01", 2100, 1}, {"9999-12", 9999, 12}};
  for (const Good& g : GOOD) {
    const Options o = parsed({"--month", g.value});
    ASSERT_TRUE(o.month.has_value()) << g.value;
    EXPECT_EQ(o.month->year, g.year) << g.value;
    EXPECT_EQ(o.month->month, g.month) << g.value;
  }
  // The accepted shape is exactly four digits, a dash and two digits. Values such as "+996-03", "
  // 996-03" and "1996-+3" have the right length of seven characters, and a number reader like
  // strtol would take their signs and blanks, so the digits themselves have to be checked.
  for (const char* bad : {"0000-00", "9999-13", "10000-01", "996-03", "-996-03", "+996-03", " 996-03", "1996-+3",
                          "1996--3", "1996-3", "1996/03", "19a6-03", "1996-03 ", ""}) {
    // A fresh Options for each value, so that a month left by an earlier one cannot hide a fault.
    // A refused value must leave the month unset as well as give the usage status 2.
    Options o;
    const Status status = parse_options({"--month", bad}, o);
    EXPECT_EQ(status.exit_status(), 2) << bad;
    EXPECT_FALSE(o.month.has_value()) << bad;
  }
}

TEST(OptionsTest, OtherArgumentsKeepTheirPlaceInTheQueue) {
  // The first "--" ends the options and is dropped. What follows it is kept as file names, even
  // "--plot", "-h" and the second "--". A lone "-" is a file name too, while "S" belongs to
  // --station and does not reach the list.
  const Options o = parsed({"a.log", "--station", "S", "-", "b.lst", "--", "--plot", "-h", "--"});
  EXPECT_EQ(o.file_names, (std::vector<std::string>{"a.log", "-", "b.lst", "--plot", "-h", "--"}));
  EXPECT_EQ(o.answers.station_name, "S");
  EXPECT_FALSE(o.outputs[output_of("plot")].has_value());
  EXPECT_FALSE(o.help);
}

TEST(OptionsTest, OptionsAfterAFileNameCountWhateverTheEnvironmentSays) {
  // With POSIXLY_CORRECT set, a plain getopt_long would stop at "a.log" and take the options for file names.
  const char* before = std::getenv("POSIXLY_CORRECT");
  // Copied before the environment changes, since a later setenv may invalidate the pointer that
  // getenv returned.
  const std::string saved = before != nullptr ? before : "";
  setenv("POSIXLY_CORRECT", "1", 1);
  // The parse stands between setting and restoring the variable, and the checks wait until after
  // that. Nothing in parsed leaves the test early, so a failed parse still lets the old
  // environment come back for the tests that follow.
  const Options o = parsed({"a.log", "--station", "S", "b.lst"});
  if (before != nullptr) {
    setenv("POSIXLY_CORRECT", saved.c_str(), 1);
  } else {
    // Removed instead of set to an empty text: for getopt_long the presence of the variable
    // counts, not its value, so leaving it behind could change how later tests parse.
    unsetenv("POSIXLY_CORRECT");
  }
  EXPECT_EQ(o.file_names, (std::vector<std::string>{"a.log", "b.lst"}));
  EXPECT_EQ(o.answers.station_name, "S");
}

TEST(OptionsTest, EachParseStartsAfresh) {
  // The first parse stops inside "-hx", the second ends its scan at its fourth argument, the third is shorter: none
  // may leave anything behind for the next.
  Options stopped;
  // In "-hx" the h is a good option and the x is not, so the scan ends halfway through one
  // argument. A scanner in the manner of getopt keeps that position in static state, where the
  // next parse would find it.
  EXPECT_EQ(parse_options({"a", "-hx"}, stopped).exit_status(), 2);
  const Options second = parsed({"--input", "in.txt", "b", "c"});
  EXPECT_EQ(second.answers.input_files, std::vector<std::string>{"in.txt"});
  EXPECT_EQ(second.file_names, (std::vector<std::string>{"b", "c"}));
  const Options third = parsed({"d"});
  EXPECT_EQ(third.file_names, std::vector<std::string>{"d"});
}

TEST(OptionsTest, HelpNamesEveryOption) {
  const std::string usage = usage_text();
  for (const char* option :
       {"--input FILE", "--report FILE", "--log FILE", "--listing FILE", "--station TEXT", "--system TEXT",
        "--scaling TYPE", "--editing STATUS", "--csv FILE", "--hourly-csv FILE", "--soundings-csv FILE",
        "--plot FILE.svg", "--month YYYY-MM", "--exclude-letters LETTERS", "-h, --help", "-V, --version"}) {
    // The name of the value is part of the text looked for, so a changed placeholder fails here
    // just as a dropped option does.
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // The messages that refuse a bad menu value use the same wording, as the table of bad command
  // lines further down shows.
  EXPECT_NE(usage.find("manual or automatic (or 1, 2)"), std::string::npos);
  EXPECT_NE(usage.find("edited, not-edited or mixed (or 1, 2, 3)"), std::string::npos);
}

// The options of the outputs come from the table of outputs, set among the command line's own: pinned here as --help
// lays them out, the names and value in 26 columns and the help after them (on a line of its own where the names are
// too wide), so that the two tables cannot drift apart unseen.
TEST(OptionsTest, HelpListsTheOutputsOptionsWhereTheirGroupsBegin) {
  const std::string usage = usage_text();
  // The block runs on to --station on purpose: it shows that the three outputs stand between
  // --input and --station, inside the group and not after it.
  const std::string answers =
      "Answers and files:\n"
      "      --input FILE        an input file or folder of records, - for stdin\n"
      "      --report FILE       the report file: the monthly report\n"
      "      --log FILE          the log file, one line per record read\n"
      "      --listing FILE      the listing file of the hourly soundings\n"
      "      --station TEXT      the station name, up to 30 bytes\n";
  // The names start after 6 blanks, and "--soundings-csv FILE" has 20 characters. That fills the
  // 26 columns with no blank left before the help, so the help moves to the next line.
  // "--hourly-csv FILE" ends at column 23 and keeps its help beside it. The empty line at the end
  // pins --tabulation as the last of the group.
  const std::string exports =
      "Exports:\n"
      "      --csv FILE          the hourly statistics of each characteristic, as CSV\n"
      "      --hourly-csv FILE   each day's hourly values and their soundings, as CSV\n"
      "      --soundings-csv FILE\n"
      "                          every sounding of the month with its values, as CSV\n"
      "      --plot FILE.svg     the month's diurnal curves as an SVG picture\n"
      "      --tabulation FILE   days by hours with their letters, as stations publish\n"
      "\n";
  EXPECT_NE(usage.find(answers), std::string::npos) << usage;
  EXPECT_NE(usage.find(exports), std::string::npos) << usage;
}

// A terminal of 80 columns shows --help as it stands, and the help names the files and texts as the user knows them,
// not by the unit numbers and field descriptors of the program's files (the dialogue's prompts keep theirs).
TEST(OptionsTest, HelpFitsEightyColumnsAndSpeaksTheUsersWords) {
  const std::string usage = usage_text();
  // The size counts bytes, which equals columns as long as the help holds only ASCII.
  for (const std::string& line : lines_of(usage)) EXPECT_LE(line.size(), 80u) << line;
  // Both patterns occur in the dialogue's prompts, as "UNIT 3?" and "A30". Letter case is ignored
  // because the prompt writes UNIT in capitals.
  EXPECT_FALSE(std::regex_search(usage, std::regex("unit [0-9]|A30", std::regex::icase))) << usage;
}

// The runs below go through the whole program, in a folder where input.txt holds two soundings and report.txt,
// log.txt, listing.txt and notes.txt are there already.
const std::string TWO_SOUNDINGS = FIRST + SECOND;

// Every question answered by options, in their plainest form.
const std::vector<std::string> ALL_ANSWERS = {
    "--input",   "input.txt",      "--report", "report.txt",    "--log",     "log.txt",   "--listing", "listing.txt",
    "--station", "Eastmoor Field", "--system", "Pulse Sounder", "--scaling", "automatic", "--editing", "mixed"};

// Sets up a run with these arguments and with answers typed to the dialogue. The standard answers
// serve when a test gives none, so a question that the options leave open still finds its answer.
RunSetup with_arguments(std::vector<std::string> arguments, std::string answers = STANDARD_ANSWERS) {
  RunSetup setup;
  setup.arguments = std::move(arguments);
  setup.answers = std::move(answers);
  return setup;
}

// For runs whose arguments should settle everything. With the input closed there is no typed
// answer to fall back on, so an option that failed to count shows up in the outcome instead of
// being covered by an answer.
RunSetup closed_input(std::vector<std::string> arguments) {
  RunSetup setup = with_arguments(std::move(arguments));
  setup.close_input = true;
  return setup;
}

TEST(CommandLineTest, EveryFormOfAnOptionDoesWhatThePlainFormDoes) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> plain;  // ALL_ANSWERS when empty
  };
  // "--lo" and "--li" are the shortest beginnings that tell --log from --listing; "--l" alone is
  // refused as ambiguous. File names that stand free of options fill the outputs still without a
  // name, the log first and the listing second: "-dashed.log" goes to the log and
  // "--dashed.listing" to the listing. A case has a plain form of its own where it names other
  // files or adds --strict.
  const Case CASES[] = {
      {"prefixes",
       {"--inp", "input.txt", "--rep", "report.txt", "--lo", "log.txt", "--li", "listing.txt", "--sta",
        "Eastmoor Field", "--sy", "Pulse Sounder", "--sc", "automatic", "--ed", "mixed"},
       {}},
      {"name=value",
       {"--input=input.txt", "--report=report.txt", "--log=log.txt", "--listing=listing.txt",
        "--station=Eastmoor Field", "--system=Pulse Sounder", "--scaling=automatic", "--editing=mixed"},
       {}},
      {"--st, which named --station before --strict began the same way",
       {"--inp", "input.txt", "--rep", "report.txt", "--lo", "log.txt", "--li", "listing.txt", "--st", "Eastmoor Field",
        "--sy", "Pulse Sounder", "--sc", "automatic", "--ed", "mixed"},
       {}},
      {"--st=value",
       {"--inp", "input.txt", "--rep", "report.txt", "--lo", "log.txt", "--li", "listing.txt", "--st=Eastmoor Field",
        "--sy", "Pulse Sounder", "--sc", "automatic", "--ed", "mixed"},
       {}},
      {"--str for --strict beside the kept --st",
       {"--input", "input.txt", "--report", "report.txt", "--log", "log.txt", "--listing", "listing.txt", "--st",
        "Eastmoor Field", "--system", "Pulse Sounder", "--scaling", "automatic", "--editing", "mixed", "--str"},
       {"--input", "input.txt", "--report", "report.txt", "--log", "log.txt", "--listing", "listing.txt", "--station",
        "Eastmoor Field", "--system", "Pulse Sounder", "--scaling", "automatic", "--editing", "mixed", "--strict"}},
      {"prefix=value",
       {"--in=input.txt", "--re=report.txt", "--lo=log.txt", "--lis=listing.txt", "--sta=Eastmoor Field",
        "--sys=Pulse Sounder", "--scal=automatic", "--edit=mixed"},
       {}},
      {"menu words in capitals and menu numbers",
       {"--input", "input.txt", "--report", "report.txt", "--log", "log.txt", "--listing", "listing.txt", "--station",
        "Eastmoor Field", "--system", "Pulse Sounder", "--scaling", "AUTOMATIC", "--editing=3"},
       {}},
      {"file names between the options",
       {"--input", "input.txt", "log.txt", "--report", "report.txt", "--station", "Eastmoor Field", "listing.txt",
        "--system", "Pulse Sounder", "--scaling", "automatic", "--editing", "mixed"},
       {}},
      {"\"--\" before a file name that looks like an option",
       {"--input", "input.txt", "--report", "report.txt", "--station", "Eastmoor Field", "--system", "Pulse Sounder",
        "--scaling", "automatic", "--editing", "mixed", "--", "-dashed.log", "--dashed.listing"},
       {"--input", "input.txt", "--report", "report.txt", "--station", "Eastmoor Field", "--system", "Pulse Sounder",
        "--scaling", "automatic", "--editing", "mixed", "--log", "-dashed.log", "--listing=--dashed.listing"}},
  };
  for (const Case& c : CASES) {
    const Outcome plain = run_on(TWO_SOUNDINGS, closed_input(c.plain.empty() ? ALL_ANSWERS : c.plain));
    // The plain run has to succeed before it can serve as the measure: two runs that fail in the
    // same way would compare equal and prove nothing.
    ASSERT_EQ(plain.status, 0) << c.name << ": " << plain.err;
    // The comparison below only shows that two runs agree. This shows that the chosen scaling and
    // editing reached the report at all; each plain form here asks for automatic and mixed.
    EXPECT_NE(plain.written.at("report.txt").find(" Automatic     Mixed"), std::string::npos) << c.name;
    expect_same_outcome(run_on(TWO_SOUNDINGS, closed_input(c.arguments)), plain, c.name);
  }
}

TEST(CommandLineTest, TheMenuOptionsTakeBeginningsAndTheSpellingsOfTheReport) {
  struct Case {
    const char* scaling;
    const char* editing;
    const char* header;  // the report header's scaling and editing columns
  };
  // The header prints the two choices right-aligned in ten characters each, so "Automatic" gets
  // one blank before it and "Non-Edited", which fills its column, follows without a gap. The
  // option's word is not-edited but the report prints Non-Edited, so beginnings of both spellings,
  // "not" and "non-e", must lead to choice 2.
  const Case CASES[] = {
      {"auto", "Non-Edited", " AutomaticNon-Edited"},
      {"MAN", "not", "    ManualNon-Edited"},
      {"m", "e", "    Manual    Edited"},
      {"Autom", "mi", " Automatic     Mixed"},
      {"a", "non-e", " AutomaticNon-Edited"},
      {"manual", "NON-EDITED", "    ManualNon-Edited"},
  };
  for (const Case& c : CASES) {
    const Outcome outcome =
        run_on(TWO_SOUNDINGS, closed_input({"--input", "input.txt", "--report", "report.txt", "--log", "log.txt",
                                            "--listing", "listing.txt", "--station", "Eastmoor Field", "--system",
                                            "Pulse Sounder", "--scaling", c.scaling, "--editing", c.editing}));
    ASSERT_EQ(outcome.status, 0) << c.scaling << " " << c.editing << ": " << outcome.err;
    EXPECT_NE(outcome.written.at("report.txt").find(c.header), std::string::npos) << c.scaling << " " << c.editing;
  }
}

TEST(CommandLineTest, HelpAndVersionStopBeforeTheRun) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const std::string version = version_text();
  // "-hV" prints the help alone, yet the h does not end the parse, since "-hx" is refused in the
  // table of bad command lines. A file name before --version and another option after it change
  // nothing.
  const Case CASES[] = {
      {{"-h"}, usage_text()},
      {{"--help"}, usage_text()},
      {{"--he", "input.txt"}, usage_text()},
      {{"-hV"}, usage_text()},
      {{"-V"}, version},
      {{"--vers"}, version},
      {{"input.txt", "--version", "--station", "S"}, version},
  };
  for (const Case& c : CASES) {
    const Outcome outcome = run_on(TWO_SOUNDINGS, closed_input(c.arguments));
    EXPECT_EQ(outcome.status, 0) << c.arguments[0];
    EXPECT_EQ(outcome.out, c.out) << c.arguments[0];
    // Help and version text that was asked for goes to standard output and leaves the error stream
    // empty, unlike the hint that follows a bad command line.
    EXPECT_EQ(outcome.err, "") << c.arguments[0];
    EXPECT_TRUE(outcome.written.empty()) << c.arguments[0];
  }
}

TEST(CommandLineTest, ABadCommandLineStopsWithStatusTwoBeforeAnyFileIsTouched) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;  // before the line "Try 'ionomonth --help' for more information."
  };
  // Option names must match in letter case, but the search for a near name ignores it: "--Station"
  // is refused and --station suggested. "--lgo" is one swap from "log", while "--lg" is too short
  // for a guess. "--scv" is one swap from "csv" and one edit from "sca", a beginning of "scaling",
  // so both are named, in the order of the options. An ambiguous prefix lists its candidates in
  // that order too. A bad menu value gets a hint only when a word is near: "autmatic" does, "semi"
  // does not.
  const Case CASES[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      // A name close to one option's, or to one's beginning, names it; names as close to two name both.
      {{"--sation", "Eastmoor Field"}, "unknown option '--sation'; did you mean '--station'?"},
      {{"--Station=Eastmoor Field"}, "unknown option '--Station'; did you mean '--station'?"},
      {{"--lgo=log.txt"}, "unknown option '--lgo'; did you mean '--log'?"},
      {{"--lg=log.txt"}, "unknown option '--lg'"},
      {{"--hourlycsv", "h.csv"}, "unknown option '--hourlycsv'; did you mean '--hourly-csv'?"},
      {{"--montsh"}, "unknown option '--montsh'; did you mean '--month'?"},
      {{"--scv=s.csv"}, "unknown option '--scv'; did you mean '--scaling' or '--csv'?"},
      {{"--each-mnth"}, "unknown option '--each-mnth'; did you mean '--each-month'?"},
      {{"--frobnicate=1"}, "unknown option '--frobnicate'"},
      {{"log.txt", "-x"}, "unknown option '-x'"},
      {{"-hx"}, "unknown option '-x'"},
      {{"--=x"}, "unknown option '--=x'"},
      {{"--s", "Eastmoor Field"},
       "option '--s' is ambiguous: --station, --system, --scaling, --soundings-csv, --skip-damaged, --strict"},
      {{"--l=log.txt"}, "option '--l' is ambiguous: --log, --listing"},
      {{"--input"}, "option '--input' needs a value"},
      {{"log.txt", "--sta"}, "option '--station' needs a value"},
      {{"--help=yes"}, "option '--help' takes no value"},
      {{"--vers=1"}, "option '--version' takes no value"},
      {{"--scaling", "semi"}, "bad value 'semi' for option '--scaling': it takes manual or automatic (or 1, 2)"},
      {{"--scal=autmatic"},
       "bad value 'autmatic' for option '--scaling': it takes manual or automatic (or 1, 2); did you mean "
       "'automatic'?"},
      {{"--scaling", "mixed"}, "bad value 'mixed' for option '--scaling': it takes manual or automatic (or 1, 2)"},
      {{"--scaling", " manual"},
       "bad value ' manual' for option '--scaling': it takes manual or automatic (or 1, 2); did you mean 'manual'?"},
      {{"--scaling", ""}, "bad value '' for option '--scaling': it takes manual or automatic (or 1, 2)"},
      {{"--editing", "mixd"},
       "bad value 'mixd' for option '--editing': it takes edited, not-edited or mixed (or 1, 2, 3); did you mean "
       "'mixed'?"},
      {{"--editing", "Non Edited"},
       "bad value 'Non Edited' for option '--editing': it takes edited, not-edited or mixed (or 1, 2, 3); did you "
       "mean 'non-edited'?"},
      {{"--editing", "4"}, "bad value '4' for option '--editing': it takes edited, not-edited or mixed (or 1, 2, 3)"},
      {{"--editing", "not edited"},
       "bad value 'not edited' for option '--editing': it takes edited, not-edited or mixed (or 1, 2, 3); did you "
       "mean 'not-edited'?"},
      {{"--month", "1996-13"},
       "bad value '1996-13' for option '--month': it takes a month as YYYY-MM, from 0000-01 to 9999-12"},
      {{"--month=96-03"},
       "bad value '96-03' for option '--month': it takes a month as YYYY-MM, from 0000-01 to 9999-12"},
      {{"--report", "  "}, "bad value '  ' for option '--report': it takes a file name that is not blank"},
      {{"--plot="}, "bad value '' for option '--plot': it takes a file name that is not blank"},
      {{"--hourly", ""}, "bad value '' for option '--hourly-csv': it takes a file name that is not blank"},
      {{"--exclude-letters", "deu"},
       "bad value 'deu' for option '--exclude-letters': it takes URSI letters in capitals A to Z, such as DEU"},
      {{"--exclude-letters="},
       "bad value '' for option '--exclude-letters': it takes URSI letters in capitals A to Z, such as DEU"},
      {{"--excl", "D/E"},
       "bad value 'D/E' for option '--exclude-letters': it takes URSI letters in capitals A to Z, such as DEU"},
      // What the command line holds is shown as messages show an answer: no byte of it reaches the terminal raw.
      {{"--month", "\x1b[2J"},
       "bad value '\\x1b[2J' for option '--month': it takes a month as YYYY-MM, from 0000-01 to 9999-12"},
      {{"--rep\x07ort"}, "unknown option '--rep\\x07ort'; did you mean '--report'?"},
      {{"--\x07\x07"}, "unknown option '--\\x07\\x07'"},
      {{"-\x07"}, "unknown option '-\\x07'"},
      {{"--=\r"}, "unknown option '--=\\x0d'"},
  };
  for (const Case& c : CASES) {
    // Typed answers are on offer here, so the empty output shows that the run stopped before its
    // first question and not for want of input.
    const Outcome outcome = run_on(TWO_SOUNDINGS, with_arguments(c.arguments));
    EXPECT_EQ(outcome.status, 2) << c.message;
    EXPECT_EQ(outcome.out, "") << c.message;
    // A row holds only the message itself. The program's name before it and the hint after it are
    // the same for each refusal, and both go to the error stream.
    EXPECT_EQ(outcome.err, "ionomonth: " + c.message + "\nTry 'ionomonth --help' for more information.\n");
    EXPECT_TRUE(outcome.written.empty()) << c.message;
  }
}

TEST(CommandLineTest, UnusedFileNamesGetOneWarningLine) {
  // Each run must do what the run without the unused arguments does, with one warning line more.
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> used;  // the arguments without those left unused
    std::string answers;
    std::string warning;
  };
  // The empty first line leaves the question for the input file to the command line. Three names
  // are then needed there, and they serve the input, the log and the listing in that order.
  const std::string blank_input_name = "\nreport.txt\nEastmoor Field\n1\n1\nPulse Sounder\n";
  // In the first case the options already name the log and the listing, so even the first free
  // name is left over. Blank arguments do not count towards the plural: of " a.txt ", "  ", "b
  // c.txt" and "" two are names, so the line says "arguments" and quotes each one, which keeps the
  // blank inside "b c.txt" readable.
  const Case CASES[] = {
      {"one left",
       {"--log", "log.txt", "--listing", "listing.txt", "extra.txt"},
       {"--log", "log.txt", "--listing", "listing.txt"},
       STANDARD_ANSWERS,
       "ionomonth: warning: unused argument: 'extra.txt'\n"},
      {"blank ones are no names, the others are trimmed",
       {"log.txt", "listing.txt", " a.txt ", "  ", "b c.txt", ""},
       {"log.txt", "listing.txt"},
       STANDARD_ANSWERS,
       "ionomonth: warning: unused arguments: 'a.txt' 'b c.txt'\n"},
      {"after \"--\"",
       {"log.txt", "--", "listing.txt", "--extra"},
       {"log.txt", "listing.txt"},
       STANDARD_ANSWERS,
       "ionomonth: warning: unused argument: '--extra'\n"},
      {"every one used",
       {"input.txt", "log.txt", "listing.txt"},
       {"input.txt", "log.txt", "listing.txt"},
       blank_input_name,
       ""},
      {"a name with bytes that do not print",
       {"log.txt", "listing.txt", "new\nline\x1b[2J"},
       {"log.txt", "listing.txt"},
       STANDARD_ANSWERS,
       "ionomonth: warning: unused argument: 'new\\x0aline\\x1b[2J'\n"},
      {"only blanks left", {"log.txt", "listing.txt", " ", ""}, {"log.txt", "listing.txt"}, STANDARD_ANSWERS, ""},
  };
  for (const Case& c : CASES) {
    Outcome expected = run_on(TWO_SOUNDINGS, with_arguments(c.used, c.answers));
    // The run without the surplus names must succeed and leave its error stream empty. Only then
    // is its error text plus the warning the exact text that the other run has to print.
    ASSERT_EQ(expected.status, 0) << c.name << ": " << expected.err;
    EXPECT_EQ(expected.err, "") << c.name;
    expected.err += c.warning;
    expect_same_outcome(run_on(TWO_SOUNDINGS, with_arguments(c.arguments, c.answers)), expected, c.name);
  }
}

TEST(CommandLineTest, AStoppedRunNamesOnlyItsFault) {
  // "extra.txt" would earn a warning in a run that finishes. Here the typed input name is that of
  // a file that does not exist, so the error stream must hold the one line about it and no warning
  // beside it.
  const Outcome outcome =
      run_on(TWO_SOUNDINGS, with_arguments({"log.txt", "listing.txt", "extra.txt"}, "missing.txt\n"));
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "ionomonth: input file not found: missing.txt\n");
}

}  // namespace
}  // namespace ionomonth
