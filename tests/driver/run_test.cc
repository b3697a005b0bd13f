#include "driver/run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "record_writer.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

const std::string DIALOGUE_PROMPTS =
    " Enter name of input file.\n Enter name of output file.\n Enter ionosonde station name, A30\n"
    " Scaling Type\n       - Enter 1 for Manual scaling \n       - Enter 2 for Automatic scaling \n"
    " Data Editing \n       - Enter 1 for Edited \n       - Enter 2 for Not-edited\n       - Enter 3 for Mixed\n"
    " Enter ionosonde system name, A30\n";
const std::string ASK = "File name missing or blank - please enter file name\n";

std::string one_record() {
  RecordWriter writer;
  writer.set_timestamp(96, 61, 12, 0, 0);
  writer.set_group(4, std::vector<double>(24, 3.0));
  std::string text;
  writer.append_to(text);
  return text;
}

// A whole run in-process, in a folder holding month.txt; "@" in answers and arguments stands for the folder.
struct WholeRun {
  WholeRun(const std::string& input, const std::string& answers, std::vector<std::string> arguments) {
    write_file(folder.file("month.txt"), input);
    in.str(expand(answers));
    for (std::string& argument : arguments) argument = expand(argument);
    status = run(arguments, {in, out, err});
  }
  std::string expand(std::string text) const {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, folder.path());
    return text;
  }

  TempFolder folder;
  std::istringstream in;
  std::ostringstream out, err;
  int status = -1;
};

TEST(RunTest, LogAndListingAskForTheirUnitsWhenNoArgumentIsLeft) {
  const WholeRun r(one_record(), "@/month.txt\n@/report.txt\nS\n1\n1\nY\n\n  @/my.log \n@/my.listing\n", {});
  EXPECT_EQ(r.status, 0) << r.err.str();
  EXPECT_EQ(r.out.str(), DIALOGUE_PROMPTS + ASK + "UNIT 11? " + ASK + "UNIT 11? " + ASK + "UNIT 4? ");
  EXPECT_NE(read_file(r.folder.file("my.log")), "");
  EXPECT_NE(read_file(r.folder.file("my.listing")), "");
}

TEST(RunTest, ABlankInputNameTakesTheFirstArgument) {
  const WholeRun r(one_record(), "\n@/report.txt\nS\n1\n1\nY\n@/asked.listing\n", {"@/month.txt", "@/second.log"});
  EXPECT_EQ(r.status, 0) << r.err.str();
  EXPECT_NE(read_file(r.folder.file("second.log")), "");
  EXPECT_NE(read_file(r.folder.file("asked.listing")), "");
  EXPECT_EQ(r.out.str(), DIALOGUE_PROMPTS + ASK + "UNIT 4? ");
}

TEST(RunTest, WithoutRecordsTheListingTakesTheFirstArgument) {
  const WholeRun r("", "@/month.txt\n@/report.txt\nS\n1\n1\nY\n", {"@/first", "@/second"});
  EXPECT_EQ(r.status, 0) << r.err.str();
  EXPECT_NE(read_file(r.folder.file("first")).find("Ionogram number of hourly value"), std::string::npos);
  EXPECT_FALSE(file_exists(r.folder.file("second")));
}

TEST(RunTest, TheEndOfConsoleInputAtTheLogQuestionStops) {
  const WholeRun r(one_record(), "@/month.txt\n@/report.txt\nS\n1\n1\nY\n", {});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.str().find("console input ended"), std::string::npos) << r.err.str();
  EXPECT_EQ(read_file(r.folder.file("report.txt")), "");
}

TEST(RunTest, ABadFieldStopsWithItsLineColumnAndText) {
  std::string input = one_record();
  input.replace(input.find("3.000"), 5, "3.0x0");
  const WholeRun r(input, "@/month.txt\n@/report.txt\nS\n1\n1\nY\n", {"@/log", "@/listing"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.str(), r.expand("ionomonth: input file @/month.txt, line 4, column 1: the F8.3 field \"   3.0x0\" "
                                  "cannot be read\n"));
  EXPECT_EQ(read_file(r.folder.file("report.txt")), "");
  EXPECT_FALSE(file_exists(r.folder.file("listing")));
}

TEST(RunTest, LostConsoleOutputIsAFailure) {
  TempFolder folder;
  write_file(folder.file("month.txt"), "");
  std::istringstream in(folder.file("month.txt") + "\n" + folder.file("report.txt") + "\nS\n1\n1\nY\n");
  std::ostringstream out, err;
  out.setstate(std::ios::badbit);
  EXPECT_EQ(run({folder.file("listing.txt")}, {in, out, err}), 1);
  EXPECT_EQ(err.str(), "ionomonth: cannot write the console output\n");
}

TEST(RunTest, HelpVersionAndBadOptions) {
  const WholeRun help("", "", {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.str().rfind("Usage: ionomonth", 0), 0u);
  const WholeRun version("", "", {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.str(), "ionomonth " IONOMONTH_VERSION "\n");
  const WholeRun bad("", "@/month.txt\n@/report.txt\n", {"--reprot", "@/report.txt"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out.str(), "");
  EXPECT_NE(bad.err.str().find("'--reprot'"), std::string::npos);
  EXPECT_FALSE(file_exists(bad.folder.file("report.txt")));
}

}  // namespace
}  // namespace ionomonth
