// The real station files beside the project (support/real_files.h), written over by this test as SAO.XML twins, one
// document per text file in a folder of the test's own: the twins must give the report, log, listing and exports of
// the text files, and a folder that holds both must read each sounding once. The twins carry what the month takes
// of each record as an SAO.XML file states it, and some of what real files add (the preface, a trace), which must
// change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/real_files.h"
#include "support/run_options.h"
#include "support/sao4_groups.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

namespace fs = std::filesystem;

constexpr const char* CODES[] = {"00", "10", "03", "07", "42", "30", "80", "81", "20", "51", "16", "04", "24", "34"};

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The number of a field with `decimals` implied decimals, as SAO.XML writes it, without implied decimals: the field
// with its blanks taken out, a point put in where it has none, "0" for a blank field.
std::string as_written(const std::string& field, int decimals) {
  std::string digits;
  for (const char c : field) {
    if (c != ' ') digits += c;
  }
  if (digits.empty()) return "0";
  if (digits.find_first_of(".EeDd") != std::string::npos) return digits;
  const bool sign = digits.front() == '-' || digits.front() == '+';
  const std::string number = digits.substr(sign ? 1 : 0);
  const auto places = static_cast<std::size_t>(decimals);
  const std::string padded = std::string(number.size() <= places ? places + 1 - number.size() : 0, '0') + number;
  std::string written = sign ? digits.substr(0, 1) : std::string();
  written.append(padded, 0, padded.size() - places).append(".").append(padded, padded.size() - places, places);
  return written;
}

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '"') {
      out += "&quot;";
    } else {
      out += c;
    }
  }
  return out;
}

// What the records of a file have left, for a record that lacks a group keeps what the ones before it gave.
struct KeptValues {
  std::vector<std::string> constants = std::vector<std::string>(6, "0");  // group 1, as written
  std::vector<std::string> values = std::vector<std::string>(45, "0");    // group 4, as written
  std::vector<char> flags = std::vector<char>(14, '0');                   // group 41
};

void keep_group(const std::vector<std::string>& lines, int count, int per_line, int width, int decimals,
                std::vector<std::string>& kept) {
  for (int i = 0; i < count && i < static_cast<int>(kept.size()); ++i) {
    const auto line = static_cast<std::size_t>(i / per_line);
    if (line >= lines.size()) break;
    kept[static_cast<std::size_t>(i)] = as_written(
        sao4_field(lines[line], static_cast<std::size_t>(i % per_line * width), static_cast<std::size_t>(width)),
        decimals);
  }
}

// The preface's time stamp as StartTimeUTC, in the form `iso` says.
std::string start_time(const std::string& preface, bool iso) {
  const std::string date = preface.substr(2, 4) + "-" + preface.substr(9, 2) + "-" + preface.substr(11, 2);
  const std::string clock = preface.substr(13, 2) + ":" + preface.substr(15, 2) + ":" + preface.substr(17, 2) + ".000";
  return iso ? date + "T" + clock + "Z" : date + " -" + preface.substr(6, 3) + " " + clock;
}

// The SAORecord of one SAO 4 record, with what the records before it left in `kept`.
std::string xml_record(const Sao4Record& record, KeptValues& kept, bool iso) {
  keep_group(record.groups[1], record.entries[1], 16, 7, 3, kept.constants);
  keep_group(record.groups[4], record.entries[4], 15, 8, 3, kept.values);
  for (int i = 0; i < record.entries[41] && i < 14 && !record.groups[41].empty(); ++i) {
    const char flag = sao4_field(record.groups[41].front(), static_cast<std::size_t>(i), 1)[0];
    kept.flags[static_cast<std::size_t>(i)] = flag == ' ' ? '0' : flag;
  }
  const std::string preface = record.groups[3].front();
  const double distance = std::stod(kept.values[23]);
  const bool standard = distance == 3000.0 || distance >= 9999.0;
  std::string xml = " <SAORecord FormatVersion=\"5.0\" StartTimeUTC=\"" + start_time(preface, iso) +
                    "\" StationName=\"" + escaped(trimmed(record.groups[2].empty() ? "" : record.groups[2].front())) +
                    "\" GeoLatitude=\"" + kept.constants[2] + "\" GeoLongitude=\"" + kept.constants[3] +
                    "\" SourceType=\"DPS-4D\">\n";
  xml += "  <SystemInfo><DigisondePreface Format=\"FF\">" + escaped(preface) + "</DigisondePreface></SystemInfo>\n";
  xml += "  <CharacteristicList Num=\"14\">\n";
  for (int k = 0; k < 14; ++k) {
    const std::string& value = kept.values[static_cast<std::size_t>(k)];
    if ((k == 2 || k == 3) && !standard) continue;  // M(D) and MUF(D) for a distance that is not 3000 km
    if (value == "9999.000") continue;              // no value: no element
    xml += "   <URSI ID=\"" + std::string(CODES[k]) + "\" Val=\"" + value + "\"";
    xml += kept.flags[static_cast<std::size_t>(k)] == '1' ? " Flag=\"edited\"" : " Flag=\"autoscaled\"";
    for (const auto& [group, name] : {std::pair{54, "QL"}, std::pair{55, "DL"}}) {
      if (record.entries[group] > k && !record.groups[group].empty()) {
        xml.append(" ").append(name).append("=\"");
        xml.append(escaped(sao4_field(record.groups[group].front(), static_cast<std::size_t>(k), 1))).append("\"");
      }
    }
    xml += "/>\n";
  }
  xml += "  </CharacteristicList>\n";
  if (!record.groups[7].empty()) {
    xml += "  <TraceList Num=\"1\"><Trace Layer=\"F2\"><RangeList>" + escaped(record.groups[7].front()) +
           "</RangeList></Trace></TraceList>\n";
  }
  return xml + " </SAORecord>\n";
}

std::string xml_twin(const std::string& text, int file_number) {
  KeptValues kept;
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SAORecordList>\n";
  int number = file_number;
  for (const Sao4Record& record : sao4_records(text)) xml += xml_record(record, kept, ++number % 2 == 0);
  return xml + "</SAORecordList>\n";
}

// The twin's name of a text file, in one of the three forms, by `style`.
std::string twin_name(const std::string& text_name, int style) {
  const std::size_t dot = text_name.rfind('.');
  const std::string stem = text_name.substr(0, dot), ending = text_name.substr(dot + 1);
  if (style == 0) return stem + "_" + ending + ".XML";
  if (style == 1) return text_name + ".xml";
  return stem + ".XML";
}

const std::vector<std::string> EXPORTS = {"--csv",           "statistics.csv", "--hourly-csv", "hourly.csv",
                                          "--soundings-csv", "soundings.csv",  "--plot",       "month.svg"};

struct FolderRunOutputs {
  int status;
  std::string out, err, files;
};

FolderRunOutputs run_on_folder(const std::string& input) {
  TempFolder folder;
  const ProgramRun run =
      run_program(IONOMONTH_BINARY, folder.path(),
                  joined(joined(joined({"--input", input}, NAMED_OUTPUTS), EXPORTS), QUESTIONS_ANSWERED), "", true);
  std::string files;
  for (const char* name :
       {"report.txt", "log.txt", "listing.txt", "statistics.csv", "hourly.csv", "soundings.csv", "month.svg"}) {
    files += std::string("== ") + name + "\n" + read_file(folder.file(name));
  }
  return {run.status, run.out, run.err, files};
}

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The closing line of the distances that the text files give as 9999, which the twins state as 3000 km: none.
std::string without_distance_line(const std::string& console) {
  const std::size_t at = console.find(" taken as 3000 km\n");
  if (at == std::string::npos) return console;
  const std::size_t start = console.rfind('\n', at) + 1;
  return console.substr(0, start) + console.substr(at + std::string(" taken as 3000 km\n").size());
}

TEST(RealXmlTwinsTest, TwinsGiveTheOutputsOfTheTextFilesAndAFolderOfBothReadsEachSoundingOnce) {
  if (!fs::is_directory(real_station_files())) GTEST_SKIP() << "no real station files at " << real_station_files();
  int folders = 0;
  for (const auto& entry : fs::recursive_directory_iterator(real_station_files())) {
    if (!entry.is_directory()) continue;
    std::vector<fs::path> texts;
    for (const fs::path& file : files_of(entry.path())) {
      if (file.filename() != "MANIFEST.txt") texts.push_back(file);
    }
    if (texts.empty()) continue;
    ++folders;
    TempFolder scratch;
    fs::create_directory(scratch.file("twins"));
    fs::create_directory(scratch.file("both"));
    const int style = folders % 3;
    const std::string text_folder = entry.path().string() + "/", twin_folder = scratch.file("twins") + "/";
    std::vector<std::pair<std::string, std::string>> names;  // the twins' names in messages, the text files'
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string text_name = texts[i].filename().string(), twin = twin_name(text_name, style);
      const std::string xml = xml_twin(read_file(texts[i].string()), static_cast<int>(i));
      write_file(scratch.file("twins/" + twin), xml);
      write_file(scratch.file("both/" + twin), xml);
      fs::create_symlink(texts[i], scratch.file("both/" + text_name));
      names.emplace_back(twin_folder + twin, text_folder + text_name);
    }
    const FolderRunOutputs text = run_on_folder(text_folder);
    ASSERT_EQ(text.status, 0) << entry.path() << ": " << text.err;
    FolderRunOutputs twins = run_on_folder(twin_folder);
    for (const auto& [twin, text_name] : names) twins.err = replaced(twins.err, twin, text_name);
    EXPECT_EQ(twins.status, 0) << entry.path();
    EXPECT_EQ(twins.err, text.err) << entry.path();
    EXPECT_EQ(twins.out, without_distance_line(text.out)) << entry.path();
    EXPECT_EQ(twins.files, text.files) << entry.path();

    FolderRunOutputs both = run_on_folder(scratch.file("both") + "/");
    both.err = replaced(both.err, scratch.file("both") + "/", text_folder);
    EXPECT_EQ(both.status, 0) << entry.path();
    EXPECT_EQ(both.err, text.err) << entry.path();
    std::string twins_line(" ");
    twins_line += std::to_string(texts.size());
    twins_line += texts.size() == 1 ? " SAO.XML twin of SAO files read was passed over\n"
                                    : " SAO.XML twins of SAO files read were passed over\n";
    EXPECT_EQ(without_distance_line(both.out), without_distance_line(text.out) + twins_line) << entry.path();
    EXPECT_EQ(both.files, text.files) << entry.path();
  }
  EXPECT_EQ(folders, 4);
}

}  // namespace
}  // namespace ionomonth
