// The sample generator's command line: --help describes every option and exits 0, a bad command line exits 2 with
// the usage on standard error, and neither writes a file. Its SAO 4 months: the soundings of the month it writes in
// the older layout, in records shaped like those of a digisonde of today, whose distance of 9999 is 3000 km, with the
// exponent forms that digisondes write.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/record_reader.h"
#include "store/catalogue.h"
#include "support/run_options.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

TEST(MakeSampleMonthTest, HelpNamesEveryOptionAndWritesNothing) {
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--seed", "3", "--help", "month.txt"}}) {
    TempFolder folder;
    const ProgramRun run = run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), arguments, "");
    EXPECT_EQ(run.status, 0) << arguments[0];
    EXPECT_EQ(run.err, "") << arguments[0];
    EXPECT_EQ(run.out.rfind("Usage: make_sample_month [OPTION]... OUTPUT\n", 0), 0u) << run.out;
    for (const char* option : {"--seed N", "--year YYYY", "--month M", "--months N", "--days N", "--cadence MINUTES",
                               "--maximal", "--varied", "--sao4", "--saoxml", "-h, --help"}) {
      EXPECT_NE(run.out.find("\n  " + std::string(option) + " "), std::string::npos) << option;
    }
    EXPECT_FALSE(file_exists(folder.file("month.txt")));
  }
}

TEST(MakeSampleMonthTest, ABadCommandLineExitsTwoWithTheUsage) {
  const std::vector<std::vector<std::string>> CASES = {
      {"--bogus", "month.txt"},
      {"month.txt", "--seed"},
      {},
      {"a.txt", "b.txt"},
      {"--month", "13", "month.txt"},
      {"--maximal", "--varied", "month.txt"},
      {"--sao4", "--maximal", "month.txt"},
      {"--saoxml", "--sao4", "month.txt"},
      {"--bogus", "--help"},
  };
  for (const std::vector<std::string>& arguments : CASES) {
    TempFolder folder;
    const ProgramRun run = run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), arguments, "");
    const std::string name = arguments.empty() ? "(no argument)" : arguments[0];
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_EQ(run.out, "") << name;
    EXPECT_EQ(run.err.rfind("usage: make_sample_month ", 0), 0u) << name << ": " << run.err;
    EXPECT_NE(run.err.find("make_sample_month --help"), std::string::npos) << name;
    EXPECT_FALSE(file_exists(folder.file("month.txt"))) << name;
  }
}

// The statistics CSV without the median's letters, its last two columns, which only SAO 4 records give.
std::string without_median_letters(const std::string& csv) {
  std::string kept;
  std::size_t commas = 0;
  for (const char c : csv) {
    if (c == '\n') commas = 0;
    if (c == ',' && ++commas > 11) continue;
    if (commas <= 11) kept += c;
  }
  return kept;
}

// The console of a run on `month`, a file of `folder`, then its report, log, listing and statistics, the statistics
// without the median's letters.
std::pair<std::string, std::string> outputs_of(const TempFolder& folder, const std::string& month) {
  const ProgramRun run = run_program(IONOMONTH_BINARY, folder.path(),
                                     joined({"--input", month, "--report", month + ".report", "--log", month + ".log",
                                             "--listing", month + ".listing", "--csv", month + ".csv"},
                                            QUESTIONS_ANSWERED),
                                     "", true);
  EXPECT_EQ(run.status, 0) << run.err;
  std::string outputs;
  for (const char* kind : {".report", ".log", ".listing"}) outputs += read_file(folder.file(month + kind));
  return {run.out + run.err, outputs + without_median_letters(read_file(folder.file(month + ".csv")))};
}

struct DistanceCounts {
  int records = 0;
  int no_value = 0;       // distance 9999
  int standard = 0;       // distance 3000
  int taken_as_3000 = 0;  // distance 9999, with an M(D) or a MUF(D) value
};

// How many records of `text` there are, and how many give each distance.
DistanceCounts distances_of(const std::string& text) {
  DistanceCounts counts;
  LineSource source{std::string_view(text)};
  auto record = std::make_unique<IonogramRecord>();
  FieldError error;
  while (read_ionogram_record(source, *record, error) == ReadResult::RECORD) {
    ++counts.records;
    const float distance = record->scaled_values[DISTANCE_POSITION];
    if (distance == 9999.0f) ++counts.no_value;
    const bool m_or_muf = record->scaled_values[3] != 9999.0f || record->scaled_values[4] != 9999.0f;
    if (distance == 9999.0f && m_or_muf) ++counts.taken_as_3000;
    if (distance == 3000.0f) ++counts.standard;
  }
  EXPECT_TRUE(error.text.empty()) << error.text;
  return counts;
}

TEST(MakeSampleMonthTest, AnSao4MonthHoldsTheSoundingsOfTheOlderOne) {
  TempFolder folder;
  const std::vector<std::vector<std::string>> MONTHS = {{"--days", "3"}, {"--days", "2", "--cadence", "5"}};
  for (const std::vector<std::string>& options : MONTHS) {
    std::vector<std::string> older = options, sao4 = options;
    older.push_back("older.txt");
    sao4.insert(sao4.end(), {"--sao4", "sao4.txt"});
    ASSERT_EQ(run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), older, "").status, 0);
    ASSERT_EQ(run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), sao4, "").status, 0);
    // Part of the records write the distance of M(D) and MUF(D) as 9999, as today's autoscaler does for 3000 km,
    // the others 3000: the months agree only where the first are taken as 3000 km, which the console counts.
    const DistanceCounts distances = distances_of(read_file(folder.file("sao4.txt")));
    const auto [sao4_console, sao4_files] = outputs_of(folder, "sao4.txt");
    const auto [older_console, older_files] = outputs_of(folder, "older.txt");
    EXPECT_EQ(sao4_files, older_files) << options.back();
    EXPECT_EQ(sao4_console, older_console + " " + std::to_string(distances.taken_as_3000) +
                                " distances of 9999 or more were taken as 3000 km\n")
        << options.back();
    EXPECT_GT(distances.no_value, 0) << options.back();
    EXPECT_GT(distances.standard, 0) << options.back();
    EXPECT_EQ(distances.no_value + distances.standard, distances.records) << options.back();
    // Records of 3 to 8 kB, as a digisonde writes them: one log line each.
    const std::string log = read_file(folder.file("sao4.txt.log"));
    const auto records = static_cast<double>(std::count(log.begin(), log.end(), '\n'));
    const auto bytes = static_cast<double>(read_file(folder.file("sao4.txt")).size());
    EXPECT_GT(bytes / records, 3000.0);
    EXPECT_LT(bytes / records, 8000.0);
  }
}

// The console of a run on `month`, a file of `folder`, and every file it writes: report, log, listing and exports.
std::pair<std::string, std::string> all_outputs_of(const TempFolder& folder, const std::string& month) {
  const std::vector<std::string> kinds = {".report",     ".log",           ".listing", ".csv",
                                          ".hourly.csv", ".soundings.csv", ".svg"};
  const std::vector<std::string> options = {"--report",     "--log",           "--listing", "--csv",
                                            "--hourly-csv", "--soundings-csv", "--plot"};
  std::vector<std::string> arguments = {"--input", month};
  for (std::size_t i = 0; i < kinds.size(); ++i) arguments.insert(arguments.end(), {options[i], month + kinds[i]});
  const ProgramRun run = run_program(IONOMONTH_BINARY, folder.path(), joined(arguments, QUESTIONS_ANSWERED), "", true);
  EXPECT_EQ(run.status, 0) << run.err;
  std::string outputs;
  for (const std::string& kind : kinds) outputs += read_file(folder.file(month + kind));
  return {run.out + run.err, outputs};
}

// How many times `text` holds `part`.
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(MakeSampleMonthTest, AnSaoXmlMonthHoldsTheSoundingsOfTheSao4One) {
  TempFolder folder;
  const std::vector<std::vector<std::string>> MONTHS = {{"--days", "3"}, {"--days", "2", "--cadence", "5"}};
  for (const std::vector<std::string>& options : MONTHS) {
    std::vector<std::string> sao4 = options, saoxml = options;
    sao4.insert(sao4.end(), {"--sao4", "sao4.txt"});
    saoxml.insert(saoxml.end(), {"--saoxml", "month.xml"});
    ASSERT_EQ(run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), sao4, "").status, 0);
    ASSERT_EQ(run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), saoxml, "").status, 0);
    const auto [sao4_console, sao4_files] = all_outputs_of(folder, "sao4.txt");
    const auto [xml_console, xml_files] = all_outputs_of(folder, "month.xml");
    EXPECT_EQ(xml_files, sao4_files) << options.back();
    // The SAO 4 records that write the distance as 9999 are counted; SAO.XML states no distance.
    const DistanceCounts distances = distances_of(read_file(folder.file("sao4.txt")));
    EXPECT_EQ(xml_console + " " + std::to_string(distances.taken_as_3000) +
                  " distances of 9999 or more were taken as 3000 km\n",
              sao4_console)
        << options.back();
    // One document, a record per sounding, each with its traces and its profile, and both forms of the time.
    const std::string xml = read_file(folder.file("month.xml"));
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SAORecordList>\n", 0), 0u);
    EXPECT_TRUE(xml.ends_with("</SAORecordList>\n"));
    const auto records = static_cast<std::size_t>(distances.records);
    EXPECT_EQ(occurrences(xml, "<SAORecord "), records);
    EXPECT_EQ(occurrences(xml, "<TraceList>"), records);
    EXPECT_GE(occurrences(xml, "<Trace "), 4 * records);
    EXPECT_EQ(occurrences(xml, "<ProfileList "), records);
    EXPECT_GT(occurrences(xml, "T00:"), 0u);
    EXPECT_GT(occurrences(xml, " -06"), 0u);
  }
}

// The fields of each numeric group of the SAO 4 records of `text`, group by group, walked by their indexes.
std::map<int, std::vector<std::string>> sao4_group_fields(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::map<int, std::vector<std::string>> groups;
  for (std::size_t at = 0; at + 1 < lines.size();) {
    const std::string index = lines[at] + lines[at + 1];
    at += 2;
    for (int k = 1; k <= SAO4_GROUP_COUNT; ++k) {
      const int count = std::stoi(index.substr(static_cast<std::size_t>(3 * (k - 1)), 3));
      if (count <= 0) continue;
      const GroupLayout& layout = SAO4_GROUP_LAYOUTS[k];
      const int line_count = k == 2 ? count : (count + layout.values_per_line - 1) / layout.values_per_line;
      for (int i = 0; i < count && k != 2 && layout.field.kind != FieldKind::TEXT; ++i) {
        const std::string& line = lines[at + static_cast<std::size_t>(i / layout.values_per_line)];
        const auto first = static_cast<std::size_t>(i % layout.values_per_line * layout.field.width);
        groups[k].push_back(line.substr(first, static_cast<std::size_t>(layout.field.width)));
      }
      at += static_cast<std::size_t>(line_count);
    }
  }
  return groups;
}

TEST(MakeSampleMonthTest, AnSao4MonthWritesTheExponentFormsOfDigisondes) {
  TempFolder folder;
  ASSERT_EQ(run_program(IONOMONTH_SAMPLE_GENERATOR, folder.path(), {"--sao4", "--days", "1", "sao4.txt"}, "").status,
            0);
  const std::map<int, std::vector<std::string>> groups = sao4_group_fields(read_file(folder.file("sao4.txt")));
  // "0.531000E+0" and "-.272544E+3" in F11.6, "  0.646000400000E+04" and " -0.123574704753E+13" in F20.12, and
  // "0.495E+3" in F8.3: a mantissa of as many digits as the descriptor's decimals, an exponent of one or two digits.
  const std::regex ONE_DIGIT_SIX("(0|-)\\.[0-9]{6}E[-+][0-9]"), TWO_DIGITS_TWELVE(" ( |-)0\\.[0-9]{12}E[-+][0-9]{2}"),
      DENSITY("0\\.[0-9]{3}E[-+][0-9]");
  const std::pair<int, const std::regex*> FORMS[] = {{37, &ONE_DIGIT_SIX}, {38, &ONE_DIGIT_SIX},
                                                     {39, &ONE_DIGIT_SIX}, {40, &TWO_DIGITS_TWELVE},
                                                     {42, &ONE_DIGIT_SIX}, {53, &DENSITY}};
  for (const auto& [k, form] : FORMS) {
    ASSERT_TRUE(groups.count(k)) << "group " << k;
    bool negative = false;
    for (const std::string& field : groups.at(k)) {
      EXPECT_TRUE(std::regex_match(field, *form)) << "group " << k << ": \"" << field << '"';
      negative |= field.find('-') < field.find('E');
    }
    EXPECT_EQ(negative, k != 42 && k != 53) << "group " << k;
  }
  // The traces and the rest of the profile as fixed forms, their points where the descriptor puts them.
  for (const int k : {7, 11, 51, 52}) {
    for (const std::string& field : groups.at(k)) {
      EXPECT_TRUE(std::regex_match(field, std::regex(" *-?[0-9]+\\.[0-9]{3}"))) << "group " << k << ": " << field;
    }
  }
}

}  // namespace
}  // namespace ionomonth
