/*
 * Checks how a command line becomes an Options value, or a status that explains why it cannot.
 * Accepted lines go through parsed, which expects success and hands back the filled options;
 * rejected ones call parse_options directly to look at the exit status and message. Between them
 * the tests cover both ways of attaching a value, the menu answers, the queue of plain file names
 * and the help text.
 */
#include "driver/options.h"

#include <gtest/gtest.h>

namespace ionomonth {
namespace {

Options parsed(const std::vector<std::string>& arguments) {
  Options options;
  const Status status = parse_options(arguments, options);
  // An EXPECT and not an ASSERT, since the ASSERT macros return without a value and so do not
  // compile in a function that returns Options. A failed parse is reported and the test goes on
  // with whatever was filled in.
  EXPECT_TRUE(status.ok()) << status.message();
  return options;
}

TEST(OptionsTest, EachOptionSetsItsAnswer) {
  // Mixes "--report=out.txt" with the form that takes the next argument as its value, so both are
  // covered in one line. A value may hold a blank, as "Station X" does.
  const Options o = parsed({"--input", "in.txt", "--report=out.txt", "--log", "l", "--listing", "li", "--station",
                            "Station X", "--system", "Sys", "--scaling", "automatic", "--editing", "not-edited",
                            "--csv", "s.csv", "--hourly-csv", "h.csv", "--soundings-csv", "x.csv", "--plot", "p.svg",
                            "--month", "1996-03"});
  EXPECT_EQ(o.answers.input_file, "in.txt");
  EXPECT_EQ(o.answers.report_file, "out.txt");
  EXPECT_EQ(o.answers.log_file, "l");
  EXPECT_EQ(o.answers.listing_file, "li");
  EXPECT_EQ(o.answers.station_name, "Station X");
  EXPECT_EQ(o.answers.system_name, "Sys");
  // The words are stored as menu numbers: "automatic" is 2 for scaling and "not-edited" is 2 for
  // editing.
  EXPECT_EQ(o.answers.scaling_type, 2);
  EXPECT_EQ(o.answers.editing_status, 2);
  EXPECT_EQ(o.statistics_csv, "s.csv");
  EXPECT_EQ(o.hourly_csv, "h.csv");
  EXPECT_EQ(o.soundings_csv, "x.csv");
  EXPECT_EQ(o.plot, "p.svg");
  ASSERT_TRUE(o.month.has_value());
  EXPECT_EQ(o.month->year, 1996);
  EXPECT_EQ(o.month->month, 3);
  // Each value was used up by its option; one left over would show up here as a file name.
  EXPECT_TRUE(o.file_names.empty());
}

TEST(OptionsTest, MenuAnswersByWordOrNumber) {
  const std::pair<std::vector<std::string>, std::pair<int, int>> CASES[] = {
      {{"--scaling", "manual", "--editing", "edited"}, {1, 1}},
      {{"--scaling", "1", "--editing", "3"}, {1, 3}},
      {{"--scaling=2", "--editing=mixed"}, {2, 3}},
  };
  for (const auto& [arguments, expected] : CASES) {
    const Options o = parsed(arguments);
    EXPECT_EQ(o.answers.scaling_type, expected.first) << arguments[1];
    EXPECT_EQ(o.answers.editing_status, expected.second) << arguments[1];
  }
}

TEST(OptionsTest, OtherArgumentsKeepTheirPlaceInTheQueue) {
  const Options o = parsed({"a.log", "--station", "S", "-", "b.lst", "--", "--plot", "-h"});
  // "--station" takes "S" out of the queue, while a lone "-" counts as a name. The "--" is dropped
  // and ends the options, so "--plot" and "-h" after it are names too.
  EXPECT_EQ(o.file_names, (std::vector<std::string>{"a.log", "-", "b.lst", "--plot", "-h"}));
  EXPECT_FALSE(o.plot.has_value());
  EXPECT_FALSE(o.help);
}

TEST(OptionsTest, HelpAndVersion) {
  EXPECT_TRUE(parsed({"-h"}).help);
  EXPECT_TRUE(parsed({"--help"}).help);
  EXPECT_TRUE(parsed({"--version"}).version);
  const std::string usage = usage_text();
  for (const char* option : {"--input", "--report", "--log", "--listing", "--station", "--system", "--scaling",
                             "--editing", "--csv", "--hourly-csv", "--soundings-csv", "--plot", "--month", "--help",
                             "--version"}) {
    // An option left out of the usage text fails here under its own name.
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(OptionsTest, BadCommandLinesExitWithStatusTwo) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // A value that is absent and one that is empty or blank give different messages: "--csv" at the
  // end needs a value, while "--plot=" has a bad one. For "--version=1" the message names only the
  // part before the equals sign.
  const Case CASES[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--input"}, "option '--input' needs a value"},
      {{"--station"}, "option '--station' needs a value"},
      {{"--scaling", "semi"}, "bad value 'semi' for option '--scaling'"},
      {{"--editing", "4"}, "bad value '4' for option '--editing'"},
      {{"--month", "1996-13"}, "bad value '1996-13' for option '--month'"},
      {{"--month", "96-03"}, "bad value '96-03' for option '--month'"},
      {{"--month=1996-3x"}, "bad value '1996-3x' for option '--month'"},
      {{"--report", "  "}, "bad value '  ' for option '--report'"},
      {{"--version=1"}, "unknown option '--version'"},
      {{"--csv"}, "option '--csv' needs a value"},
      {{"--hourly-csv", ""}, "bad value '' for option '--hourly-csv'"},
      {{"--plot="}, "bad value '' for option '--plot'"},
  };
  for (const Case& c : CASES) {
    // Fresh for each case, so nothing set by an earlier command line can affect the next.
    Options options;
    const Status status = parse_options(c.arguments, options);
    EXPECT_EQ(status.exit_status(), 2) << c.message;
    EXPECT_NE(status.message().find(c.message), std::string::npos) << status.message();
    // Whatever the mistake, the message must also mention --help.
    EXPECT_NE(status.message().find("--help"), std::string::npos) << status.message();
  }
}

}  // namespace
}  // namespace ionomonth
