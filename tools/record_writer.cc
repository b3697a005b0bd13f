/*
 * Builds a record in memory and writes it out as fixed-width text. Each setter stores a group's
 * contents and puts their number in the index; append_to then writes the index, followed by the
 * groups in ascending order, whatever order they were set in. A count forced through
 * set_index_entry has to come after the group's own setter, which would overwrite it.
 */
#include "record_writer.h"

#include <cstdio>

#include "fields/output_fields.h"
#include "store/calendar.h"

namespace ionomonth {

RecordWriter::RecordWriter(RecordFormat format) : format_(format) {
  if (format == RecordFormat::SAO4) index_[INDEX_ENTRIES] = 5;
}

const GroupLayout& RecordWriter::layout(int k) const {
  return format_ == RecordFormat::SAO4 ? SAO4_GROUP_LAYOUTS[k] : GROUP_LAYOUTS[k];
}

void RecordWriter::set_group(int k, std::vector<double> values) {
  // The size is read before the move, which may leave `values` empty.
  index_[k] = static_cast<int>(values.size());
  groups_[k] = std::move(values);
}

void RecordWriter::set_group_fields(int k, std::vector<std::string> fields) {
  index_[k] = static_cast<int>(fields.size());
  fields_[k] = std::move(fields);
}

void RecordWriter::set_text(std::string text) { set_text_lines({std::move(text)}); }

void RecordWriter::set_text_lines(std::vector<std::string> lines) {
  index_[2] = static_cast<int>(lines.size());
  text_lines_ = std::move(lines);
}

void RecordWriter::set_characters(int k, std::string characters) {
  index_[k] = static_cast<int>(characters.size());
  characters_[k] = std::move(characters);
}

void RecordWriter::set_index_entry(int k, int count) { index_[k] = count; }

void RecordWriter::set_timestamp(int two_digit_year, int day_of_year, int hour, int minute, int second) {
  // Each digit is a value of its own, leading zeros included: day 45 becomes 0, 4, 5.
  set_group(3, {double(two_digit_year / 10), double(two_digit_year % 10), double(day_of_year / 100),
                double(day_of_year / 10 % 10), double(day_of_year % 10), double(hour / 10), double(hour % 10),
                double(minute / 10), double(minute % 10), double(second / 10), double(second % 10)});
}

void RecordWriter::set_preface(const std::string& version, int year, int day_of_year, int hour, int minute, int second,
                               const std::string& settings, int month, int day_of_month) {
  const CalendarDate date =
      day_of_year_to_date(static_cast<std::int16_t>(year), static_cast<std::int16_t>(day_of_year));
  char preface[32];
  // The remainders keep non-negative numbers within their widths, so a two-letter version gives 19
  // characters, well inside the buffer. Day 61 of 2004 is written as 2004, 061, 03, 01, then the
  // time.
  std::snprintf(preface, sizeof preface, "%.2s%04d%03d%02d%02d%02d%02d%02d", version.c_str(), year % 10000,
                day_of_year % 1000, (month != 0 ? month : date.month) % 100,
                (day_of_month != 0 ? day_of_month : date.day_of_month) % 100, hour % 100, minute % 100, second % 100);
  set_characters(3, preface + settings);
}

namespace {

void append_value(std::string& out, const FieldDescriptor& field, double value) {
  switch (field.kind) {
    case FieldKind::INTEGER:
      append_integer(out, static_cast<std::int64_t>(value), field.width);
      break;
    case FieldKind::HEX:
      // Only the low four bits count, so 10 gives A and 16 gives 0.
      out += "0123456789ABCDEF"[static_cast<int>(value) & 15];
      break;
    case FieldKind::FIXED:
      append_fixed(out, value, field.width, field.decimals);
      break;
    case FieldKind::EXPONENT:  // read exactly as Fw.d, so written as one
      append_fixed(out, value, field.width, field.decimals);
      break;
    // Nothing is written here because append_to takes text groups from characters_ instead.
    case FieldKind::TEXT:
      break;
  }
}

void end_line_after(std::string& out, std::size_t i, std::size_t count, int per_line) {
  // The two conditions share one newline, so a full last line isn't followed by an empty one: 80
  // values at 40 per line end lines at i = 39 and i = 79 only.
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
  // Copied to doubles so that append_lines can write the index like a numeric group.
  const std::vector<double> index(index_.begin(), index_.end());
  append_lines(out, {FieldKind::INTEGER, 3}, 40, index);
  const int groups = format_ == RecordFormat::SAO4 ? SAO4_GROUP_COUNT : GROUP_COUNT;
  for (int k = 1; k <= groups; ++k) {
    // The announced count decides only whether a group is written. How much is written follows
    // from the stored contents, so a forced count of 7 over three values still writes three.
    if (index_[k] <= 0) continue;
    const GroupLayout& group = layout(k);
    if (k == 2) {
      for (const std::string& line : text_lines_) out += line + '\n';
    } else if (group.field.kind == FieldKind::TEXT) {
      const std::string& characters = characters_[k];
      for (std::size_t i = 0; i < characters.size(); ++i) {
        out += characters[i];
        end_line_after(out, i, characters.size(), group.values_per_line);
      }
    } else if (!fields_[k].empty()) {
      append_field_lines(out, group.values_per_line, fields_[k]);
    } else {
      append_lines(out, group.field, group.values_per_line, groups_[k]);
    }
  }
}

}  // namespace ionomonth
