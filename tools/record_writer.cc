#include "record_writer.h"

#include "fields/output_fields.h"
#include "reader/ionogram_record.h"

namespace ionomonth {

void RecordWriter::set_group(int k, std::vector<double> values) {
  index_[static_cast<std::size_t>(k)] = static_cast<int>(values.size());
  groups_[static_cast<std::size_t>(k)] = std::move(values);
}

void RecordWriter::set_text(std::string text) {
  index_[2] = 1;
  text_ = std::move(text);
}

void RecordWriter::set_index_entry(int k, int count) { index_[static_cast<std::size_t>(k)] = count; }

void RecordWriter::set_timestamp(int two_digit_year, int day_of_year, int hour, int minute, int second) {
  set_group(3, {double(two_digit_year / 10), double(two_digit_year % 10), double(day_of_year / 100),
                double(day_of_year / 10 % 10), double(day_of_year % 10), double(hour / 10), double(hour % 10),
                double(minute / 10), double(minute % 10), double(second / 10), double(second % 10)});
}

namespace {

void append_value(std::string& out, const FieldDescriptor& field, double value) {
  switch (field.kind) {
    case FieldKind::INTEGER:
      append_integer(out, static_cast<std::int64_t>(value), field.width);
      break;
    case FieldKind::HEX:
      out += "0123456789ABCDEF"[static_cast<int>(value) & 15];
      break;
    case FieldKind::FIXED:
      append_fixed(out, value, field.width, field.decimals);
      break;
    case FieldKind::EXPONENT:  // read exactly as Fw.d, so written as one
      append_fixed(out, value, field.width, field.decimals);
      break;
    case FieldKind::TEXT:
      break;
  }
}

void append_lines(std::string& out, const FieldDescriptor& field, int per_line, const std::vector<double>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    append_value(out, field, values[i]);
    if ((i + 1) % static_cast<std::size_t>(per_line) == 0 || i + 1 == values.size()) out += '\n';
  }
}

}  // namespace

void RecordWriter::append_to(std::string& out) const {
  const std::vector<double> index(index_.begin() + 1, index_.end());
  append_lines(out, {FieldKind::INTEGER, 3}, 40, index);
  for (int k = 1; k <= GROUP_COUNT; ++k) {
    if (index_[static_cast<std::size_t>(k)] <= 0) continue;
    if (k == 2) {
      out += text_;
      out += '\n';
      continue;
    }
    const GroupLayout& layout = GROUP_LAYOUTS[static_cast<std::size_t>(k)];
    append_lines(out, layout.field, layout.values_per_line, groups_[static_cast<std::size_t>(k)]);
  }
}

}  // namespace ionomonth
