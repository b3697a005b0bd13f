// The qualifying and descriptive letters of SAO 4.3 records (groups 54 and 55) through whole runs: which characters
// are letters in the exports.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "record_writer.h"
#include "support/month_records.h"
#include "support/run_options.h"
#include "support/temp_folder.h"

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

fs::path real_files() {
  return fs::path(IONOMONTH_TEST_DATA).parent_path().parent_path().parent_path() / "shared" / "real-sao";
}

// Jicamarca's SAO 4.3 records write "/" for every qualifying letter and "/" or a blank for every descriptive one.
TEST(LettersTest, TheSlashesOfARealStationFileAreNoLetters) {
  const fs::path jicamarca =
      real_files() / "TAOGenna__inversion-algorithm-plasma-frequency-profile" / "sao_files" / "JI91J_20240511(132).SAO";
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
