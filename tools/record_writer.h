// Writes scaled ionogram records in the layouts that the program reads, the older one and SAO 4, for the sample
// month, the benchmarks and the tests. Not part of the program.
#pragma once

#include <string>
#include <vector>

#include "reader/ionogram_record.h"
#include "store/one_based.h"

namespace ionomonth {

class RecordWriter {
 public:
  // A record of `format`. An SAO 4 record's index gives version 5 (entry 80) until set_index_entry says otherwise.
  explicit RecordWriter(RecordFormat format = RecordFormat::OLDER);

  // Values of numeric group k, written with the group's layout in the record's format; the index announces their
  // number.
  void set_group(int k, std::vector<double> values);
  // Numeric group k as the texts of its fields, each as wide as the group's descriptor, written as they stand: the
  // other ways of writing a value that the notation allows. The index announces their number.
  void set_group_fields(int k, std::vector<std::string> fields);
  // The text of group 2: one line, which the index announces as 1.
  void set_text(std::string text);
  // SAO 4: the lines of group 2, whose number the index announces.
  void set_text_lines(std::vector<std::string> lines);
  // SAO 4: the characters of a text group (3, 54, 55, 56), 120 to a line, whose number the index announces.
  void set_characters(int k, std::string characters);
  // Makes the index announce `count` for group k, whatever the group holds (for records that lie).
  void set_index_entry(int k, int count);
  // Older records: the eleven time stamp digits yy ddd hh mm ss as group 3.
  void set_timestamp(int two_digit_year, int day_of_year, int hour, int minute, int second);
  // SAO 4: group 3, the preface of `version` (two capital letters) and the date and time, then `settings`. The month
  // and day of the month are those that `day_of_year` gives in `year`, unless given (for records that lie).
  void set_preface(const std::string& version, int year, int day_of_year, int hour, int minute, int second,
                   const std::string& settings = "", int month = 0, int day_of_month = 0);

  // Appends the record's lines to `out`.
  void append_to(std::string& out) const;

  // What the record holds, for writing it in another form (tools/sao_xml_writer.h): numeric group k's values, its
  // fields as texts (empty where the values are written), a text group's characters, group 2's lines.
  [[nodiscard]] const std::vector<double>& values(int k) const { return groups_[k]; }
  [[nodiscard]] const std::vector<std::string>& fields(int k) const { return fields_[k]; }
  [[nodiscard]] const std::string& characters(int k) const { return characters_[k]; }
  [[nodiscard]] const std::vector<std::string>& text_lines() const { return text_lines_; }

 private:
  [[nodiscard]] const GroupLayout& layout(int k) const;

  RecordFormat format_;
  OneBased<int, INDEX_ENTRIES> index_{};
  OneBased<std::vector<double>, SAO4_GROUP_COUNT> groups_;
  OneBased<std::vector<std::string>, SAO4_GROUP_COUNT> fields_;  // when not empty, written in place of groups_
  OneBased<std::string, SAO4_GROUP_COUNT> characters_;           // the text groups of SAO 4 but group 2
  std::vector<std::string> text_lines_;
};

}  // namespace ionomonth
