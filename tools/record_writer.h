// Writes scaled ionogram records in the layout that the program reads, for the sample month, the benchmarks and the
// tests. Not part of the program.
#pragma once

#include <string>
#include <vector>

#include "reader/ionogram_record.h"
#include "store/one_based.h"

namespace ionomonth {

class RecordWriter {
 public:
  // Values of numeric group k (1, 3..42), written with the group's layout; the index announces their number.
  void set_group(int k, std::vector<double> values);
  // Group k (1, 3..42) as the texts of its fields, each as wide as the group's descriptor, written as they stand: the
  // other ways of writing a value that the notation allows. The index announces their number.
  void set_group_fields(int k, std::vector<std::string> fields);
  // The text of group 2; the index announces 1.
  void set_text(std::string text);
  // Makes the index announce `count` for group k, whatever the group holds (for records that lie).
  void set_index_entry(int k, int count);
  // The eleven time stamp digits yy ddd hh mm ss as group 3.
  void set_timestamp(int two_digit_year, int day_of_year, int hour, int minute, int second);

  // Appends the record's lines to `out`.
  void append_to(std::string& out) const;

 private:
  OneBased<int, INDEX_ENTRIES> index_{};
  OneBased<std::vector<double>, GROUP_COUNT> groups_;
  OneBased<std::vector<std::string>, GROUP_COUNT> fields_;  // when not empty, written in place of groups_
  std::string text_;
};

}  // namespace ionomonth
