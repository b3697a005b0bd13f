#include "record_writer.h"

#include "fields/output_fields.h"

namespace ionomonth {

void RecordWriter::set_group(int k, std::vector<double> values) {
  index_[k] = static_cast<int>(values.size());
  groups_[k] = std::move(values);
}

void RecordWriter::set_group_fields(int k, std::vector<std::string> fields) {
  index_[k] = static_cast<int>(fields.size());
  fields_[k] = std::move(fields);
}

void RecordWriter::set_text(std::string text) {
  index_[2] = 1;
  text_ = std::move(text);
}

void RecordWriter::set_index_entry(int k, int count) { index_[k] = count; }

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

void end_line_after(std::string& out, std::size_t i, std::size_t count, int per_line) {
  if ((i + 1) % static_cast<std::size_t>(per_line) == 0 || i + 1 == count) out += '\n';
}

void append_lines(std::string& out, const FieldDescriptor& field, int per_line, const std::vector<double>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    append_value(out, field, values[i]);
    end_line_after(out, i, values.size(), per_line);
  }
}

void append_field_lines(std::string& out, int per_line, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    out += fields[i];
    end_line_after(out, i, fields.size(), per_line);
  }
}

}  // namespace

void RecordWriter::append_to(std::string& out) const {
  const std::vector<double> index(index_.begin(), index_.end());
  append_lines(out, {FieldKind::INTEGER, 3}, 40, index);
  for (int k = 1; k <= GROUP_COUNT; ++k) {
    if (index_[k] <= 0) continue;
    if (k == 2) {
      out += text_;
      out += '\n';
      continue;
    }
    const GroupLayout& layout = GROUP_LAYOUTS[k];
    const std::vector<std::string>& fields = fields_[k];
    if (!fields.empty()) {
      append_field_lines(out, layout.values_per_line, fields);
    } else {
      append_lines(out, layout.field, layout.values_per_line, groups_[k]);
    }
  }
}

}  // namespace ionomonth
