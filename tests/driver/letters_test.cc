// The qualifying and descriptive letters of SAO 4.3 records (groups 54 and 55) through whole runs: which characters
// are letters in the exports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fields/blanks.h"
#include "record_writer.h"
#include "store/month_store.h"
#include "support/month_records.h"
#include "support/real_files.h"
#include "support/run_options.h"
#include "support/temp_folder.h"
#include "support/text_lines.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

// An SAO 4.3 record of May 2024 at `day` and `hour`:00 whose foF2 is `foF2` (9999 for none), with groups 54 and 55
// as given (none where empty), and foF2's flag `flag` (1 for an unmarked value, 0 for one marked "/").
std::string letters_record(int day, int hour, double foF2, const std::string& qualifying,
                           const std::string& descriptive, int flag = 1) {
  RecordWriter writer(RecordFormat::SAO4);
  writer.set_group(1, {1.0, 0.0, 51.6, 359.4, 0.0, 0.0});
  writer.set_preface("FF", 2024, day_of_year(2024, 5, day), hour, 0, 0);
  std::vector<double> values(24, 9999.0);
  values[0] = foF2;
  values[23] = 3000.0;
  writer.set_group(4, values);
  std::vector<double> flags(14, 1.0);
  flags[0] = flag;
  writer.set_group(41, flags);
  if (!qualifying.empty()) writer.set_characters(54, qualifying);
  if (!descriptive.empty()) writer.set_characters(55, descriptive);
  std::string out;
  writer.append_to(out);
  return out;
}

// The cells of a CSV line none of whose cells is quoted.
std::vector<std::string> cells_of(const std::string& line) {
  std::vector<std::string> cells;
  std::istringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

// The rows of a CSV file, its header first.
std::vector<std::vector<std::string>> rows_of(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(csv);
  for (std::string line; std::getline(in, line);) rows.push_back(cells_of(line));
  return rows;
}

// The column named `name` of a header row.
std::size_t column_of(const std::vector<std::string>& header, const std::string& name) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == name) return i;
  }
  ADD_FAILURE() << "no column " << name;
  return 0;
}

// The soundings CSV of a run on `input` (a file of the test's folder, or any path).
std::string soundings_csv_of(const std::string& input, const TempFolder& folder) {
  const ProgramRun run = run_program(
      IONOMONTH_BINARY, folder.path(),
      joined(joined({"--input", input, "--soundings-csv", "soundings.csv"}, NAMED_OUTPUTS), QUESTIONS_ANSWERED), "",
      true);
  EXPECT_EQ(run.status, 0) << run.err;
  return read_file(folder.file("soundings.csv"));
}

TEST(LettersTest, ASlashIsNoLetterInTheExports) {
  TempFolder folder;
  // foF2 marked "/" by its flag beside a qualifying "/"; M3000F2 a qualifying U, MUF3000F2 a descriptive F; every
  // other character "/" or a blank.
  write_file(folder.file("input.txt"),
             letters_record(3, 12, 5.1, "//U" + std::string(11, '/'), "/ /F" + std::string(10, '/'), 0));
  const auto rows = rows_of(soundings_csv_of("input.txt", folder));
  ASSERT_EQ(rows.size(), 2u);
  const auto& header = rows[0];
  const auto& row = rows[1];
  for (std::size_t i = column_of(header, "foF2_qualifying"); i < header.size(); ++i) {
    const char* expected = header[i] == "M3000F2_qualifying" ? "U" : header[i] == "MUF3000F2_descriptive" ? "F" : "";
    EXPECT_EQ(row[i], expected) << header[i];
  }
  EXPECT_EQ(row[column_of(header, "foF2")], "5.1");
  EXPECT_EQ(row[column_of(header, "foF2_letter")], "/");
}

// The worked examples of a station's tabulation: each cell is a value in 0.1 MHz (blank for none), then its qualifying
// and its descriptive letter, blanks for none.
const std::vector<std::string> NINETEEN = {"30UF", "35UF", "40UF", "40UF", "41UF", "41 F", "46UF",
                                           "46UF", "46UF", "47  ", "49UF", "49UF", "50UF", "55UF",
                                           "57UF", "58UF", "58UF", "59UF", "67UF"};
const std::vector<std::string> TWENTY_FOUR = {"28UF", "29UF", "30  ", "33UF", "33 F", "33UF", "35  ", "39 F",
                                              "39UF", "39UF", "39 R", "40 F", "41UF", "42UR", "44UF", "46UF",
                                              "46 F", "47  ", "47 F", "58 F", "58 F", "58UR", "59 F", "61UF"};

// May 2024 with the sounding of day i at `hour`:00 holding the i-th cell as its foF2 and its letters, the other
// characteristics written "/" for no letter, as real SAO 4.3 files write them.
std::string month_of(const std::vector<std::string>& cells, int hour = 12) {
  std::string records;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string& cell = cells[i];
    const std::string digits = cell.substr(0, cell.size() - 2);
    const bool has_value = digits.find_first_not_of(' ') != std::string::npos;
    const std::string others(CHARACTERISTIC_COUNT - 1, '/');
    records += letters_record(static_cast<int>(i) + 1, hour, has_value ? std::stoi(digits) / 10.0 : 9999.0,
                              cell[cell.size() - 2] + others, cell.back() + others);
  }
  return records;
}

// A run on `records` as input.txt with `more` options, every question answered; the files it wrote, by name.
struct LettersRun {
  LettersRun(const std::string& records, const std::vector<std::string>& more) {
    write_file(folder.file("input.txt"), records);
    const ProgramRun run = run_program(IONOMONTH_BINARY, folder.path(),
                                       joined(joined(INPUT_AND_QUESTIONS_ANSWERED, NAMED_OUTPUTS), more), "", true);
    status = run.status;
    out = run.out;
    EXPECT_EQ(run.status, 0) << run.err;
  }
  [[nodiscard]] std::string read(const std::string& name) const { return read_file(folder.file(name)); }

  TempFolder folder;
  int status = -1;
  std::string out;
};

// The row of foF2 at `ut_hour` of a statistics CSV, by column name.
std::map<std::string, std::string> fof2_statistics(const std::string& csv, std::size_t ut_hour) {
  const auto rows = rows_of(csv);
  std::map<std::string, std::string> row;
  EXPECT_EQ(rows.size(), 1u + CHARACTERISTIC_COUNT * HOURS_PER_DAY);
  if (rows.size() <= 1 + ut_hour) return row;
  for (std::size_t i = 0; i < rows[0].size(); ++i) row[rows[0][i]] = rows[1 + ut_hour][i];
  return row;
}

// The lines of foF2's second half-table (12 to 23 UT) of a tabulation, from its title on.
std::vector<std::string> fof2_afternoon(const std::string& tabulation) {
  const std::vector<std::string> lines = lines_of(tabulation);
  const auto header = std::find(lines.begin(), lines.end(),
                                "DAY   12H   13H   14H   15H   16H   17H   18H   19H   20H   21H   22H   23H DAY");
  if (header == lines.end()) {
    ADD_FAILURE() << "no afternoon half-table";
    return {};
  }
  return {header - 1, lines.end()};
}

// A cell of a tabulation: a blank, `number` right-justified in three columns, then two letters.
std::string tabulation_cell(std::string_view number, std::string_view letters) {
  std::string cell(4 - std::min<std::size_t>(number.size(), 3), ' ');
  cell += number;
  cell += letters;
  return cell;
}

// The cell of 12 UT, the first of a line of an afternoon half-table.
std::string noon_cell(const std::vector<std::string>& half_table, std::size_t line) {
  return line < half_table.size() ? half_table[line].substr(3, 6) : "";
}

TEST(LettersTest, TheMediansLettersOfTheWorkedExamples) {
  struct Case {
    const char* what;
    std::vector<std::string> cells;
    std::string excluded;
    const char* count;
    const char* median;
    const char* qualifying;
    const char* descriptive;
    const char* median_cell;  // the tabulation's
  };
  const Case CASES[] = {
      {"U on 17 of 19, F on 18", NINETEEN, "", "19", "4.7", "U", "F", "  47UF"},
      {"U on exactly 12 of 24, F on 18", TWENTY_FOUR, "", "24", "4.0", "", "F", "  40 F"},
      {"letters alone are not counted",
       {"   B", "  A ", "   S", "45  ", "47U ", "49  "},
       "",
       "3",
       "4.7",
       "",
       "",
       "  47  "},
      {"E on 3 of 5", {"20E ", "21E ", "22E ", "30  ", "31  "}, "", "5", "2.2", "E", "", "  22E "},
      {"E on 2 of 5", {"20E ", "22E ", "25  ", "30  ", "31  "}, "", "5", "2.5", "", "", "  25  "},
      {"U excluded", NINETEEN, "U", "2", "4.4", "", "", "  44  "},
      {"R and U excluded", TWENTY_FOUR, "RU", "11", "4.6", "", "F", "  46 F"},
      {"a letter that no value carries", NINETEEN, "DE", "19", "4.7", "U", "F", "  47UF"},
      {"every value excluded", {"20E ", "22E "}, "E", "0", "", "", "", "      "},
  };
  for (const Case& c : CASES) {
    std::vector<std::string> more = {"--csv", "statistics.csv", "--tabulation", "tabulation.txt"};
    if (!c.excluded.empty()) more.insert(more.end(), {"--exclude-letters", c.excluded});
    const LettersRun run(month_of(c.cells), more);
    auto row = fof2_statistics(run.read("statistics.csv"), 12);
    EXPECT_EQ(row["count"], c.count) << c.what;
    EXPECT_EQ(row["median"], c.median) << c.what;
    EXPECT_EQ(row["median_qualifying"], c.qualifying) << c.what;
    EXPECT_EQ(row["median_descriptive"], c.descriptive) << c.what;
    // May has 31 days: the title, the hours, 31 days, then CNT and MED.
    const std::vector<std::string> half_table = fof2_afternoon(run.read("tabulation.txt"));
    EXPECT_EQ(noon_cell(half_table, 33), tabulation_cell(c.count, "  ")) << c.what;
    EXPECT_EQ(noon_cell(half_table, 34), c.median_cell) << c.what;
    // Day 1's cell: its value in three columns (blank for none), then its letters, as the case writes them.
    const std::string& first = c.cells.front();
    const std::string_view digits = trim_blanks(std::string_view(first).substr(0, first.size() - 2));
    EXPECT_EQ(noon_cell(half_table, 2), tabulation_cell(digits, std::string_view(first).substr(first.size() - 2)))
        << c.what;
  }
}

// --exclude-letters changes the statistics, in every output, and nothing else: the report's value cells, the log,
// the listing and the hourly CSV stay as they were; a closing line counts the values it left out.
TEST(LettersTest, ExcludedLettersChangeOnlyTheStatistics) {
  const std::vector<std::string> exports = {"--csv", "statistics.csv", "--hourly-csv", "hourly.csv"};
  const LettersRun all(month_of(NINETEEN), exports);
  const LettersRun without_u(month_of(NINETEEN), joined(exports, {"--exclude-letters", "U"}));
  EXPECT_EQ(without_u.read("log.txt"), all.read("log.txt"));
  EXPECT_EQ(without_u.read("listing.txt"), all.read("listing.txt"));
  EXPECT_EQ(without_u.read("hourly.csv"), all.read("hourly.csv"));
  // 19 soundings: one line of sounding times, one value line for each table, then its six statistics lines; foF2's
  // table is the first, so its statistics are lines 11 to 16.
  const std::vector<std::string> before = lines_of(all.read("report.txt"));
  const std::vector<std::string> after = lines_of(without_u.read("report.txt"));
  ASSERT_EQ(after.size(), before.size());
  ASSERT_EQ(before.size(), 9u + 14u * 7u);
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (i >= 10 && i < 16) continue;
    EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
  }
  // Hour 12's median 47 of 19 values becomes 44 of 2 (41 and 47); its count and quartile range are 2 and 0.
  EXPECT_EQ(before[10].substr(55, 5), " 47/ ");
  EXPECT_EQ(after[10].substr(55, 5), " 44/ ");
  EXPECT_EQ(before[11].substr(55, 5), "19 16");
  EXPECT_EQ(after[11].substr(55, 5), " 2  0");
  EXPECT_NE(fof2_statistics(without_u.read("statistics.csv"), 12), fof2_statistics(all.read("statistics.csv"), 12));
  // The closing lines say what the letter left out.
  EXPECT_EQ(all.out, " 19 records were read from 1 file\n");
  EXPECT_EQ(without_u.out, " 19 records were read from 1 file\n 17 values were left out by --exclude-letters: U: 17\n");
}

// Jicamarca's SAO 4.3 records write "/" for every qualifying letter and "/" or a blank for every descriptive one.
TEST(LettersTest, TheSlashesOfARealStationFileAreNoLetters) {
  const fs::path jicamarca = jicamarca_day();
  if (!fs::is_regular_file(jicamarca)) GTEST_SKIP() << "no real station file " << jicamarca;
  TempFolder folder;
  const auto rows = rows_of(soundings_csv_of(jicamarca.string(), folder));
  ASSERT_EQ(rows.size(), 231u);
  const auto& header = rows[0];
  const std::size_t first_letter = column_of(header, "foF2_qualifying");
  int flags_shown = 0;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    for (std::size_t i = first_letter; i < header.size(); ++i) EXPECT_EQ(rows[r][i], "") << r << " " << header[i];
    if (rows[r][column_of(header, "foF2_letter")] == "/") ++flags_shown;
  }
  // The flag columns still show the "/" of the flags of group 41 beside the values.
  EXPECT_GT(flags_shown, 0);
}

}  // namespace
}  // namespace ionomonth
