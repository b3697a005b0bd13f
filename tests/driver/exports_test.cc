// Runs of the program with the exports, and with every question answered on the command line.
#include <gtest/gtest.h>

#include <filesystem>

#include "fields/utf8.h"
#include "report/xml_text.h"
#include "support/temp_folder.h"
#include "support/xml_document.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

// The hand-worked month of the golden case hourly-choice, whose expected outputs these runs must reproduce.
const fs::path HOURLY_CHOICE = fs::path(IONOMONTH_TEST_DATA) / "golden" / "hourly-choice";

// Option and value alternate, and tests count on the places: index 9 is the station name, index 15
// the system name, and the system pair stands last, so that dropping two elements leaves that one
// question open. A new pair has to keep these places, or the tests that use them must change with
// it.
const std::vector<std::string> HOURLY_CHOICE_ANSWERS = {
    "--input",           "input.txt", "--report",    "report.txt", "--log",
    "log.txt",           "--listing", "listing.txt", "--station",  "Southvale Observatory",
    "--scaling",         "manual",    "--editing",   "mixed",      "--system",
    "Digital Sounder 4D"};

// The first list is taken by value, so appending changes a copy and the shared answers stay as
// they are for the next test.
std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// A folder of its own for each run, holding a copy of the golden input, so a run that overwrites
// its input cannot harm the test data. The folder member is built before the constructor's body
// copies into it; a failed copy throws and ends the test there.
struct MonthFolder {
  MonthFolder() { fs::copy_file(HOURLY_CHOICE / "input.txt", folder.file("input.txt")); }
  ProgramRun run(const std::vector<std::string>& arguments) const {
    return run_program(IONOMONTH_BINARY, folder.path(), arguments, "", true);
  }
  TempFolder folder;
};

TEST(ExportsTest, EveryQuestionAnsweredRunsWithStandardInputClosed) {
  const MonthFolder month;
  const ProgramRun run =
      month.run(with(HOURLY_CHOICE_ANSWERS, {"--csv", "statistics.csv", "--hourly-csv", "hourly.csv", "--soundings-csv",
                                             "soundings.csv", "--plot", "month.svg"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, " 20 records were read from 1 file\n");  // no question asked: only the closing line
  EXPECT_EQ(run.err, "");
  for (const char* name : {"report.txt", "log.txt", "listing.txt"}) {
    EXPECT_EQ(read_file(month.folder.file(name)), read_file((HOURLY_CHOICE / "expected" / name).string())) << name;
  }
  // The CSV files are compared with another golden case, exports, which holds the expected exports
  // of this same month.
  const fs::path exports = fs::path(IONOMONTH_TEST_DATA) / "golden" / "exports" / "expected";
  for (const char* name : {"statistics.csv", "hourly.csv", "soundings.csv"}) {
    EXPECT_EQ(read_file(month.folder.file(name)), read_file((exports / name).string())) << name;
  }
  // The plot is checked by its structure, not byte for byte: it must parse as XML and hold one
  // element of class panel for each of the 14 characteristics.
  std::string error;
  const std::optional<XmlElement> plot = parse_xml(read_file(month.folder.file("month.svg")), error);
  ASSERT_TRUE(plot.has_value()) << error;
  EXPECT_EQ(plot->with_class("panel").size(), 14u);  // every characteristic has a median at 12 UT
}

TEST(ExportsTest, NamesOfUtf8CutBetweenCharactersReachTheReportAndThePlotWhole) {
  // 38 bytes each: the station's 30th byte is the first of "\xC3\xA3" (a with tilde), the system's the first of
  // "\xE2\x82\xAC" (the euro sign). Each field keeps the 29 bytes before that character, then a blank.
  const std::string station = "Observat\xC3\xB3rio Geof\xC3\xADsico de S\xC3\xA3o Tom\xC3\xA9";
  // The literal is split before the "d" because a hex escape takes every hex digit that follows:
  // unsplit, "\xB3d" would be read as one escape.
  const std::string system =
      "Sounder of Krak\xC3\xB3w\xE2\x80\x93\xC5\x81\xC3\xB3"
      "d\xC5\xBA \xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC";
  const std::string station_kept = "Observat\xC3\xB3rio Geof\xC3\xADsico de S";
  // 28 bytes: the 29 that fit before the euro sign, less the blank they end with.
  const std::string system_kept =
      "Sounder of Krak\xC3\xB3w\xE2\x80\x93\xC5\x81\xC3\xB3"
      "d\xC5\xBA";
  const MonthFolder month;
  std::vector<std::string> arguments = HOURLY_CHOICE_ANSWERS;
  // Replaces the values of --station and --system in place, leaving their options at 8 and 14.
  arguments[9] = station;
  arguments[15] = system;
  const ProgramRun run = month.run(with(arguments, {"--plot", "month.svg"}));
  ASSERT_EQ(run.status, 0) << run.err;

  const std::string report = read_file(month.folder.file("report.txt"));
  const std::string header = report.substr(0, report.find('\n'));
  EXPECT_TRUE(is_well_formed_utf8(header)) << header;
  EXPECT_EQ(header.substr(0, 30), station_kept + " ");
  // Two blanks complete the 30 bytes after the 28 of the name: the one typed before the euro sign
  // and the one that fills the cut character's place.
  EXPECT_EQ(header.substr(header.size() - 30), system_kept + "  ");
  // The rest of the report is the golden month's, byte for byte.
  const std::string expected = read_file((HOURLY_CHOICE / "expected" / "report.txt").string());
  // The 39 bytes after the station's 30-byte field. The next check starts at the newline that ends
  // each header, so the two name fields are all that may differ.
  EXPECT_EQ(report.substr(30, 39), expected.substr(30, 39));
  EXPECT_EQ(report.substr(header.size()), expected.substr(expected.find('\n')));

  const std::string svg = read_file(month.folder.file("month.svg"));
  // A replacement character here would mean that a broken character had been patched over instead
  // of left out.
  EXPECT_EQ(svg.find(REPLACEMENT_CHARACTER), std::string::npos);
  std::string error;
  const std::optional<XmlElement> plot = parse_xml(svg, error);
  ASSERT_TRUE(plot.has_value()) << error;
  // The title has the comma right after the name, without the blank that pads the report's field.
  EXPECT_EQ(plot->named("title").at(0)->text, station_kept + ", June 2024");
  const std::vector<const XmlElement*> subtitle = plot->with_class("subtitle");
  ASSERT_EQ(subtitle.size(), 1u);
  // Position 0 makes this a check of the subtitle's beginning; what follows the separator is left
  // open.
  EXPECT_EQ(subtitle[0]->text.find("System: " + system_kept + "  \xC2\xB7  "), 0u) << subtitle[0]->text;
}

TEST(ExportsTest, AQuestionLeftOpenFailsWithStandardInputClosed) {
  const MonthFolder month;
  std::vector<std::string> arguments = HOURLY_CHOICE_ANSWERS;
  arguments.resize(arguments.size() - 2);  // no system name
  const ProgramRun run = month.run(arguments);
  // Status 1, not 2: the command line itself is valid, and the run fails when it has to ask.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("the console input ended"), std::string::npos) << run.err;
}

TEST(ExportsTest, AnExportNamedLikeTheInputOrAnotherOutputIsABadCommandLine) {
  struct Case {
    std::vector<std::string> exports;
    const char* message;
  };
  // Each pair collides with a name in the shared answers or within the pair itself. "./report.txt"
  // shows that different spellings of one path count as the same file, and that the message quotes
  // the later option's spelling.
  const Case CASES[] = {
      {{"--csv", "input.txt"}, "--input and --csv name the same file input.txt"},
      {{"--plot", "./report.txt"}, "--report and --plot name the same file ./report.txt"},
      {{"--hourly-csv", "log.txt"}, "--log and --hourly-csv name the same file log.txt"},
      {{"--csv", "listing.txt"}, "--listing and --csv name the same file listing.txt"},
      {{"--csv", "a.csv", "--hourly-csv", "a.csv"}, "--csv and --hourly-csv name the same file a.csv"},
      {{"--hourly-csv", "a.csv", "--plot", "a.csv"}, "--hourly-csv and --plot name the same file a.csv"},
      {{"--soundings-csv", "input.txt"}, "--input and --soundings-csv name the same file input.txt"},
      {{"--hourly-csv", "a.csv", "--soundings-csv", "a.csv"},
       "--hourly-csv and --soundings-csv name the same file a.csv"},
      {{"--soundings-csv", "a.csv", "--plot", "a.csv"}, "--soundings-csv and --plot name the same file a.csv"},
  };
  for (const Case& c : CASES) {
    const MonthFolder month;
    const ProgramRun run = month.run(with(HOURLY_CHOICE_ANSWERS, c.exports));
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.err, "ionomonth: " + std::string(c.message) + "\nTry 'ionomonth --help' for more information.\n");
    // An export opened before the check would have emptied or replaced the input, so its content
    // is compared too.
    EXPECT_EQ(read_file(month.folder.file("input.txt")), read_file((HOURLY_CHOICE / "input.txt").string()));
    EXPECT_FALSE(file_exists(month.folder.file("report.txt"))) << c.message;
  }
}

TEST(ExportsTest, AnExportNamedLikeATypedReportIsRefusedWhenTheReportIsNamed) {
  const MonthFolder month;
  // Input and report names are typed here, so the clash with --csv appears once the second answer
  // is read. That is why the status is 1 and not the 2 of a bad command line.
  const ProgramRun run = run_program(IONOMONTH_BINARY, month.folder.path(), {"--csv", "c.report", "--log", "log.txt"},
                                     "input.txt\nc.report\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "ionomonth: refusing to write the report file c.report: it is the statistics CSV file named by an "
            "option\n");
  EXPECT_FALSE(file_exists(month.folder.file("c.report")));
}

TEST(ExportsTest, AnExportThatCannotBeOpenedIsNamed) {
  const MonthFolder month;
  const ProgramRun run = month.run(with(HOURLY_CHOICE_ANSWERS, {"--plot", "no-such-folder/month.svg"}));
  EXPECT_EQ(run.status, 1);
  // The text after the colon, the reason for the failure, is left out of the comparison.
  EXPECT_NE(run.err.find("cannot open plot file no-such-folder/month.svg: "), std::string::npos) << run.err;
}

TEST(ExportsTest, ABadCommandLineOpensNothing) {
  // Option and value; a null value means that the option ends the command line, so --csv lacks its
  // name. The month fails for its single digit, as the form is YYYY-MM.
  const char* const BAD[][2] = {{"--frobnicate", nullptr}, {"--csv", nullptr}, {"--plot", " "}, {"--month", "2024-6"}};
  for (const auto& bad : BAD) {
    const MonthFolder month;
    std::vector<std::string> arguments = with(HOURLY_CHOICE_ANSWERS, {bad[0]});
    if (bad[1] != nullptr) arguments.emplace_back(bad[1]);
    const ProgramRun run = month.run(arguments);
    EXPECT_EQ(run.status, 2) << bad[0];
    EXPECT_NE(run.err.find("Try 'ionomonth --help'"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << bad[0];
    // The shared answers name a valid report.txt, so its absence shows that the run stopped before
    // opening its outputs.
    EXPECT_FALSE(file_exists(month.folder.file("report.txt"))) << bad[0];
  }
}

}  // namespace
}  // namespace ionomonth
