// A station's real month, run through the whole program on copies of the real station files (support/real_files.h)
// made in each test's own folder: Tromsø's April of 476 files of one sounding each, two March files of the same
// station, and a day of Jicamarca. What the operator meets there: a shell pattern given to --input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/folder_run.h"
#include "support/real_files.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

// The questions answered as a Tromsø operator answers them.
const std::vector<std::string> TROMSO_ANSWERS = {"--report", "april.report", "--station", "Tromso",   "--scaling",
                                                 "2",        "--editing",    "2",         "--system", "DPS-4"};

// Puts the first `count` files of Tromsø's April into the folder, under their own names; returns the names.
std::vector<std::string> put_tromso_files(FolderRun& folder, std::size_t count) {
  std::vector<std::string> names;
  for (const fs::path& file : files_of(tromso_april())) {
    if (names.size() == count) break;
    names.push_back(file.filename().string());
    folder.put(names.back(), read_file(file.string()));
  }
  return names;
}

// Puts Tromsø's April into the folder's subfolder `name`, every file under its own name.
void put_tromso_april(FolderRun& folder, const std::string& name) {
  folder.put_folder(name);
  for (const fs::path& file : files_of(tromso_april())) {
    folder.put(name + "/" + file.filename().string(), read_file(file.string()));
  }
}

// A run on the folder's inputs, every question answered, outputs april.report, april.log and april.listing.
ProgramRun run_month(FolderRun& folder, const std::vector<std::string>& inputs,
                     const std::vector<std::string>& more = {}) {
  std::vector<std::string> arguments;
  for (const std::string& input : inputs) arguments.insert(arguments.end(), {"--input", input});
  arguments.insert(arguments.end(), more.begin(), more.end());
  arguments.insert(arguments.end(), TROMSO_ANSWERS.begin(), TROMSO_ANSWERS.end());
  arguments.insert(arguments.end(), {"--log", "april.log", "--listing", "april.listing"});
  return folder.run(arguments, "", true);
}

// The report, log and listing of the run before.
std::string outputs_of(const FolderRun& folder) {
  return folder.read("april.report") + folder.read("april.log") + folder.read("april.listing");
}

TEST(RealMonthTest, AFolderThatHoldsMoreThanRecords) {
  if (!fs::is_directory(tromso_april())) GTEST_SKIP() << "no real station files at " << real_station_files();
  FolderRun folder;
  put_tromso_april(folder, "TR169-2020-04");
  ASSERT_EQ(run_month(folder, {"TR169-2020-04/"}).status, 0);
  const std::string expected = outputs_of(folder);
  folder.put("TR169-2020-04/MANIFEST.txt", read_file((real_station_files() / "MANIFEST.txt").string()));
  const ProgramRun run = run_month(folder, {"TR169-2020-04/"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "ionomonth: warning: passed over TR169-2020-04/MANIFEST.txt: it holds no ionogram records\n");
  EXPECT_EQ(outputs_of(folder), expected);
}

TEST(RealMonthTest, ClosingLinesNameTheRecordsOfOtherMonths) {
  if (!fs::is_directory(tromso_april())) GTEST_SKIP() << "no real station files at " << real_station_files();
  FolderRun folder;
  put_tromso_april(folder, "TR169");
  for (const fs::path& file : files_of(tromso_march())) {
    folder.put("TR169/" + file.filename().string(), read_file(file.string()));
  }
  // The first file's record, of 4 March, fixes the month: April's records are those of another month.
  const ProgramRun run = run_month(folder, {"TR169"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string mixed = "    Data for mixed months, continuing for the Month of March     \n";
  std::string lines;
  for (int i = 0; i < 476; ++i) lines += mixed;
  EXPECT_EQ(run.out, lines +
                         " 478 records were read from 478 files\n"
                         " 476 records of other months were left out: 2020-04: 476 (--month YYYY-MM or --each-month "
                         "writes them)\n");
  const ProgramRun april = run_month(folder, {"TR169"}, {"--month", "2020-04"});
  ASSERT_EQ(april.status, 0) << april.err;
  EXPECT_EQ(april.out,
            " 2 records of other months were skipped\n"
            " 478 records were read from 478 files\n"
            " 2 records of other months were left out: 2020-03: 2\n");
}

// Jicamarca's day of 2024-05-11 (day 132) re-dated to 2020-04-08 (day 99), the last day of Tromsø's files: each
// preface "FF2024132" "0511" becomes "FF2020099" "0408", the times of day kept.
std::string jicamarca_in_tromso_april() {
  std::string records = read_file(jicamarca_day().string());
  for (std::size_t at = 0; (at = records.find("FF20241320511", at)) != std::string::npos; at += 13) {
    records.replace(at, 13, "FF20200990408");
  }
  return records;
}

TEST(RealMonthTest, TheHeaderIsTheMonthsStation) {
  if (!fs::is_directory(tromso_april())) GTEST_SKIP() << "no real station files at " << real_station_files();
  FolderRun folder;
  put_tromso_april(folder, "TR169");
  folder.put("JI91J.SAO", read_file(jicamarca_day().string()));
  folder.put("JI91J-april.SAO", jicamarca_in_tromso_april());
  // Jicamarca's records, read last, are of another month: the header keeps Tromsø's place.
  const ProgramRun april = run_month(folder, {"TR169", "JI91J.SAO"}, {"--month", "2020-04"});
  ASSERT_EQ(april.status, 0) << april.err;
  EXPECT_EQ(april.err, "");
  EXPECT_EQ(folder.read("april.report").substr(30, 19), "   690000 69.6 19.2");
  // Re-dated into the month, they are a second station's soundings in it: the header is the last one's, and a
  // warning names the first of them, record 477.
  const ProgramRun two = run_month(folder, {"TR169", "JI91J-april.SAO"});
  ASSERT_EQ(two.status, 0) << two.err;
  EXPECT_EQ(two.err,
            "ionomonth: warning: the soundings of 2020-04 carry more than one station's constants: record 477 (input "
            "file JI91J-april.SAO) has -12.000 283.200, the month's first sounding 69.600 19.200\n");
  EXPECT_EQ(folder.read("april.report").substr(30, 19), "  -120000-12.0283.2");
  EXPECT_NE(two.out.find(" 476 stored soundings carry other constants than the header of their month\n"),
            std::string::npos)
      << two.out;
}

// Jicamarca's day with an x in the first column of record 101's first line of group 4 (the line after its preface;
// its group 3 is one line).
struct DamagedDay {
  std::string damaged;
  std::string kept;   // the copy cut before record 101: the 100 records kept
  std::string field;  // the message's words for the damaged field
};

DamagedDay damaged_jicamarca_day() {
  const std::string day = read_file(jicamarca_day().string());
  std::size_t preface = 0;
  for (int record = 1; record <= 101; ++record) preface = day.find("\nFF2024132", preface + 1);
  const std::size_t group4 = day.find('\n', preface + 1) + 1;
  std::size_t record_start = group4;
  for (int line = 0; line < 6; ++line) record_start = day.rfind('\n', record_start - 1);
  DamagedDay out{day, day.substr(0, record_start + 1), ""};
  out.damaged[group4] = 'x';
  const long line = std::count(day.begin(), day.begin() + static_cast<std::ptrdiff_t>(group4), '\n') + 1;
  out.field = "input file JI91J.SAO, line " + std::to_string(line) + ", column 1: the F8.3 field \"x" +
              day.substr(group4 + 1, 7) + "\" cannot be read";
  return out;
}

TEST(RealMonthTest, ADamagedCopyWithAndWithoutSkipDamaged) {
  if (!fs::is_regular_file(jicamarca_day())) GTEST_SKIP() << "no real station files at " << real_station_files();
  const DamagedDay day = damaged_jicamarca_day();
  FolderRun folder;
  folder.put("JI91J.SAO", day.damaged);
  folder.put("JI91J-100.SAO", day.kept);
  ASSERT_EQ(run_month(folder, {"JI91J-100.SAO"}).status, 0);
  const std::string expected = outputs_of(folder);
  const ProgramRun stopped = run_month(folder, {"JI91J.SAO"});
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.err, "ionomonth: " + day.field + "\n");
  const ProgramRun skipped = run_month(folder, {"JI91J.SAO"}, {"--skip-damaged"});
  ASSERT_EQ(skipped.status, 0) << skipped.err;
  EXPECT_EQ(skipped.err,
            "ionomonth: warning: " + day.field + "; the file is left out from that record on, 100 records kept\n");
  EXPECT_EQ(outputs_of(folder), expected);
}

TEST(RealMonthTest, StrictOnEachOfThese) {
  if (!fs::is_directory(tromso_april()) || !fs::is_regular_file(jicamarca_day())) {
    GTEST_SKIP() << "no real station files at " << real_station_files();
  }
  FolderRun folder;
  put_tromso_april(folder, "TR169");
  put_tromso_april(folder, "TR169-manifest");
  folder.put("TR169-manifest/MANIFEST.txt", read_file((real_station_files() / "MANIFEST.txt").string()));
  put_tromso_april(folder, "TR169-march");
  for (const fs::path& file : files_of(tromso_march())) {
    folder.put("TR169-march/" + file.filename().string(), read_file(file.string()));
  }
  // The last evening of April: the sounding of 8 April 23:45 re-dated to 30 April 23:57, which serves 1 May's first
  // midnight (preface FF, 2020, day 121, month 04, day 30, 23:57:00).
  put_tromso_april(folder, "TR169-evening");
  std::string evening = read_file((tromso_april() / "TR169_2020099234500.SAO").string());
  const std::size_t preface = evening.find("FF2020099");
  evening.replace(preface, 19, "FF20201210430235700");
  folder.put("TR169-evening/TR169_2020121235700.SAO", evening);
  folder.put("JI91J.SAO", read_file(jicamarca_day().string()));
  folder.put("JI91J-april.SAO", jicamarca_in_tromso_april());
  const DamagedDay day = damaged_jicamarca_day();
  folder.put("JI91J-damaged.SAO", day.damaged);
  std::string damaged_field = day.field;
  damaged_field.replace(damaged_field.find("JI91J.SAO"), 9, "JI91J-damaged.SAO");
  const struct {
    const char* name;
    std::vector<std::string> inputs;
    std::vector<std::string> more;
    std::string cause;  // the words after "ionomonth: --strict: "; empty for a run that passes
  } CASES[] = {
      {"Tromsø's April", {"TR169"}, {}, ""},
      {"with its last evening, which serves May", {"TR169-evening"}, {}, ""},
      {"with two files of March, which fix the month",
       {"TR169-march"},
       {},
       "record 3 of input file TR169-march/TR169_2020095000000.SAO is of 2020-04, not of the month gathered"},
      {"with two files of March, under --month 2020-04", {"TR169-march"}, {"--month", "2020-04"}, ""},
      {"with a MANIFEST.txt",
       {"TR169-manifest"},
       {},
       "passed over TR169-manifest/MANIFEST.txt: it holds no ionogram records"},
      {"with Jicamarca's May under --month 2020-04", {"TR169", "JI91J.SAO"}, {"--month", "2020-04"}, ""},
      {"with Jicamarca re-dated into April",
       {"TR169", "JI91J-april.SAO"},
       {},
       "the soundings of 2020-04 carry more than one station's constants: record 477 (input file JI91J-april.SAO) "
       "has -12.000 283.200, the month's first sounding 69.600 19.200"},
      {"a damaged copy left out",
       {"JI91J-damaged.SAO"},
       {"--skip-damaged"},
       damaged_field + "; the file is left out from that record on, 100 records kept"},
  };
  for (const auto& c : CASES) {
    std::vector<std::string> more = c.more;
    more.push_back("--strict");
    const ProgramRun run = run_month(folder, c.inputs, more);
    EXPECT_EQ(run.status, c.cause.empty() ? 0 : 1) << c.name << ": " << run.err;
    EXPECT_EQ(run.err, c.cause.empty() ? "" : "ionomonth: --strict: " + c.cause + "\n") << c.name;
    if (!c.cause.empty()) {
      EXPECT_TRUE(folder.changed().empty()) << c.name;
    }
  }
}

TEST(RealMonthTest, APatternOfStationFilesLeavesEveryFileAsItWas) {
  if (!fs::is_directory(tromso_april())) GTEST_SKIP() << "no real station files at " << real_station_files();
  for (const std::size_t count : {std::size_t{3}, std::size_t{4}}) {
    for (const bool strict : {false, true}) {
      FolderRun folder;
      const std::vector<std::string> names = put_tromso_files(folder, count);
      folder.put("april.report", "last month's report\n");
      // What the shell makes of `--input TR169_2020095*.SAO`: the first name for --input, the others arguments.
      std::vector<std::string> arguments = {"--input"};
      arguments.insert(arguments.end(), names.begin(), names.end());
      arguments.insert(arguments.end(), TROMSO_ANSWERS.begin(), TROMSO_ANSWERS.end());
      if (strict) arguments.push_back("--strict");
      const ProgramRun run = folder.run(arguments, "", true);
      EXPECT_EQ(run.status, 2) << count << " files: " << run.err;
      EXPECT_NE(run.err.find("each --input names one file or folder"), std::string::npos) << run.err;
      EXPECT_TRUE(folder.changed().empty()) << count << " files";
    }
  }
}

}  // namespace
}  // namespace ionomonth
