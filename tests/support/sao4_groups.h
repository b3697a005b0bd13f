// The records of an SAO 4 file cut into their index and the lines of each group, by the layouts of the format
// (support/sao4_format.h): for the tests that write real station files over in another form.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/sao4_format.h"

namespace ionomonth {

struct Sao4Record {
  int entries[SAO4_GROUP_COUNT + 1] = {};                 // index entries 1..60
  std::vector<std::string> groups[SAO4_GROUP_COUNT + 1];  // each group's lines, without their line ends
};

// The lines of `text`, without LF or CR LF.
inline std::vector<std::string> sao4_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Field `width` columns wide at `column` (from 0) of `line`, blank past its end.
inline std::string sao4_field(const std::string& line, std::size_t column, std::size_t width) {
  std::string field = column < line.size() ? line.substr(column, width) : "";
  field.resize(width, ' ');
  return field;
}

// The records of an SAO 4 file: the index of two "(40I3)" lines, then each group k whose entry is positive: group 2
// as many lines as its entry says, every other group as many values as its entry says, as many to a line as its
// layout has fields.
inline std::vector<Sao4Record> sao4_records(const std::string& text) {
  const std::vector<std::string> lines = sao4_lines(text);
  std::vector<Sao4Record> records;
  for (std::size_t at = 0; at + 2 <= lines.size();) {
    Sao4Record record;
    for (int k = 1; k <= SAO4_GROUP_COUNT; ++k) {
      const std::string field = sao4_field(lines[at + (k > 40 ? 1 : 0)], static_cast<std::size_t>((k - 1) % 40) * 3, 3);
      record.entries[k] = field.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(field);
    }
    at += 2;
    for (int k = 1; k <= SAO4_GROUP_COUNT; ++k) {
      if (record.entries[k] <= 0) continue;
      const std::string layout = SAO4_FORMAT_GROUPS[k];
      const std::size_t digits = layout.find_first_not_of("0123456789", 1);
      const int per_line = digits == 1 ? 1 : std::stoi(layout.substr(1, digits - 1));
      const auto count = static_cast<std::size_t>((record.entries[k] + per_line - 1) / per_line);
      const std::size_t end = std::min(at + count, lines.size());
      record.groups[k].assign(lines.begin() + static_cast<std::ptrdiff_t>(at),
                              lines.begin() + static_cast<std::ptrdiff_t>(end));
      at = end;
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace ionomonth
