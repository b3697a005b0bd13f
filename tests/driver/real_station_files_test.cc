// The real station files beside the project (../shared/real-sao: SAO 4 records of several stations and sounders,
// copied from public repositories), each read as it stands, and every folder of them as one input, must give what the
// same soundings give in the older layout: the time stamp as eleven digits yy ddd hh mm ss, groups 1, 2 (its first
// line), 4 and 41 as they stand, but for a distance of 9999 beside an M(D) or MUF(D), which is 3000 in the older
// layout; nothing else. The files are read where they are, never copied into the project; a
// clone without that folder skips the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_options.h"
#include "support/sao4_format.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

fs::path real_files() {
  return fs::path(IONOMONTH_TEST_DATA).parent_path().parent_path().parent_path() / "shared" / "real-sao";
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Values to a line of a layout such as "(15F8.3)": its repeat count, 1 where it has none.
int values_per_line(const std::string& layout) {
  const std::size_t digits = layout.find_first_not_of("0123456789", 1);
  return digits == 1 ? 1 : std::stoi(layout.substr(1, digits - 1));
}

int index_entry(const std::vector<std::string>& lines, std::size_t at, int k) {
  const std::string& line = lines[at + (k > 40 ? 1 : 0)];
  const std::size_t column = static_cast<std::size_t>((k - 1) % 40) * 3;
  const std::string field = column < line.size() ? line.substr(column, 3) : "";
  return field.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(field);
}

std::string index_field(int value) {
  std::string text = std::to_string(value);
  return std::string(3 - text.size(), ' ') + text;
}

// Field `k` (from 1) of group 4's lines, "(15F8.3)": its number, 0 where it is blank or past a line's end.
double group4_value(const std::vector<std::string>& lines, int k) {
  const auto line = static_cast<std::size_t>((k - 1) / 15);
  const auto column = static_cast<std::size_t>((k - 1) % 15) * 8;
  if (line >= lines.size() || column >= lines[line].size()) return 0.0;
  return std::strtod(lines[line].substr(column, 8).c_str(), nullptr);
}

// An SAO 4 record whose distance (value 24) is the no-value code 9999 beside an M(D) or MUF(D) (values 3 and 4)
// gives them for 3000 km; the older layout says so by writing 3000 there.
void write_distance_taken_as_3000(std::vector<std::string>& group4) {
  if (group4_value(group4, 24) < 9999.0) return;
  if (group4_value(group4, 3) >= 9999.0 && group4_value(group4, 4) >= 9999.0) return;
  group4[1].replace(64, 8, "3000.000");
}

// The SAO 4 records of `text` written as older records of the same soundings.
std::string as_older_records(const std::string& text) {
  const std::vector<std::string> lines = lines_of(text);
  std::string out;
  for (std::size_t at = 0; at + 2 <= lines.size();) {
    int entries[61] = {};
    for (int k = 1; k <= 60; ++k) entries[k] = index_entry(lines, at, k);
    at += 2;
    std::vector<std::string> kept[61];
    for (int k = 1; k <= 60; ++k) {
      if (entries[k] <= 0) continue;
      const int per_line = values_per_line(SAO4_FORMAT_GROUPS[k]);
      const auto count = static_cast<std::size_t>((entries[k] + per_line - 1) / per_line);
      kept[k].assign(lines.begin() + static_cast<std::ptrdiff_t>(at),
                     lines.begin() + static_cast<std::ptrdiff_t>(std::min(at + count, lines.size())));
      at += count;
    }
    write_distance_taken_as_3000(kept[4]);
    const std::string& preface = kept[3].front();
    const std::string digits = preface.substr(4, 2) + preface.substr(6, 3) + preface.substr(13, 6);
    std::string index;
    for (int k = 1; k <= 80; ++k) {
      const bool older_group = k == 1 || k == 2 || k == 3 || k == 4 || k == 41;
      index += index_field(!older_group ? 0 : k == 2 ? (entries[2] > 0 ? 1 : 0) : k == 3 ? 11 : entries[k]);
      if (k % 40 == 0) index += '\n';
    }
    out += index;
    for (const std::string& line : kept[1]) out += line + '\n';
    if (!kept[2].empty()) out += kept[2].front() + '\n';
    out += digits + '\n';
    for (const int k : {4, 41}) {
      for (const std::string& line : kept[k]) out += line + '\n';
    }
  }
  return out;
}

// `console` up to its closing lines, which count the files read and the distances that the SAO 4 records give as
// 9999 (taken as 3000 km): those differ between the SAO 4 files and their older copy in one file.
std::string before_closing_lines(const std::string& console) {
  for (const char* first : {" record was read from ", " records were read from "}) {
    const std::size_t at = console.find(first);
    if (at != std::string::npos) return console.substr(0, console.rfind('\n', at) + 1);
  }
  return console;
}

// A run's console output up to its closing lines, error stream, status and report, log and listing.
std::string outputs_of(const std::string& folder, const ProgramRun& run) {
  return std::to_string(run.status) + "\n" + before_closing_lines(run.out) + run.err +
         read_file(folder + "/report.txt") + read_file(folder + "/log.txt") + read_file(folder + "/listing.txt");
}

std::string run_on(const std::string& input) {
  TempFolder folder;
  const ProgramRun run = run_program(IONOMONTH_BINARY, folder.path(),
                                     joined(joined({"--input", input}, NAMED_OUTPUTS), QUESTIONS_ANSWERED), "", true);
  EXPECT_EQ(run.status, 0) << input << ": " << run.err;
  return outputs_of(folder.path(), run);
}

std::string run_on_older(const std::string& records) {
  TempFolder folder;
  write_file(folder.file("older.txt"), records);
  return run_on(folder.file("older.txt"));
}

TEST(RealStationFilesTest, ReadAsTheSameSoundingsInTheOlderLayout) {
  if (!fs::is_directory(real_files())) GTEST_SKIP() << "no real station files at " << real_files();
  std::vector<fs::path> folders;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(real_files())) {
    if (entry.is_directory()) folders.push_back(entry.path());
    if (!entry.is_regular_file() || entry.path().filename() == "MANIFEST.txt") continue;
    ++files;
    const std::string path = entry.path().string();
    EXPECT_EQ(run_on(path), run_on_older(as_older_records(read_file(path)))) << path;
  }
  EXPECT_GT(files, 0);
  for (const fs::path& folder : folders) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
        names.push_back(entry.path().filename().string());
      }
    }
    if (names.size() < 2) continue;
    std::sort(names.begin(), names.end());
    std::string records;
    for (const std::string& name : names) records += as_older_records(read_file((folder / name).string()));
    EXPECT_EQ(run_on(folder.string()), run_on_older(records)) << folder;
  }
}

// The cells of the second line of `csv` (the first sounding), split at every comma (no cell of these files is quoted).
std::vector<std::string> first_row_cells(const std::string& csv) {
  const std::vector<std::string> lines = lines_of(csv);
  std::vector<std::string> cells;
  if (lines.size() < 2) return cells;
  std::istringstream in(lines[1]);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  return cells;
}

TEST(RealStationFilesTest, TodaysAutoscalersGiveM3000F2ForTheDistanceTheyWriteAs9999) {
  if (!fs::is_directory(real_files())) GTEST_SKIP() << "no real station files at " << real_files();
  struct Case {
    const char* file;
    const char* m3000f2;    // M(D) of the first record, (x + 0.0001) x 100 truncated, in units of 0.01
    const char* muf3000f2;  // MUF(D), (x + 0.001) x 10 truncated, in units of 0.1 MHz
  };
  // Distance 9999.000 in every record: Kwajalein M(D) 2.796 and MUF(D) 19.010, Grahamstown 3.535 and 24.655,
  // Jicamarca's first record (00:03) 2.593 and 25.666.
  const Case CASES[] = {
      {"Albom__IonogramViewer2/examples/sao/KJ609_2009005001000.SAO", "2.79", "19.0"},
      {"Albom__IonogramViewer2/examples/sao/test.sao", "3.53", "24.6"},
      {"TAOGenna__inversion-algorithm-plasma-frequency-profile/sao_files/JI91J_20240511(132).SAO", "2.59", "25.6"}};
  for (const Case& c : CASES) {
    TempFolder folder;
    const ProgramRun run = run_program(
        IONOMONTH_BINARY, folder.path(),
        joined(joined({"--input", (real_files() / c.file).string(), "--soundings-csv", "soundings.csv"}, NAMED_OUTPUTS),
               QUESTIONS_ANSWERED),
        "", true);
    ASSERT_EQ(run.status, 0) << c.file << ": " << run.err;
    const std::vector<std::string> cells = first_row_cells(read_file(folder.file("soundings.csv")));
    ASSERT_GT(cells.size(), 10U) << c.file;
    EXPECT_EQ(cells[8], c.m3000f2) << c.file;
    EXPECT_EQ(cells[10], c.muf3000f2) << c.file;
  }
}

}  // namespace
}  // namespace ionomonth
