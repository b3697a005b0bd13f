#include "reader/record_reader.h"

#include <algorithm>

#include "fields/input_rows.h"

namespace ionomonth {
namespace {

// "(40I3)", 80 entries, kept in group_index.
constexpr GroupLayout INDEX_LAYOUT{layout_fields::I3, 40, INDEX_ENTRIES, GroupStorage::CHECKED_ONLY};

// Where the first value of a group goes; neither for a group that is only checked.
struct GroupTarget {
  std::int16_t* integers = nullptr;
  float* reals = nullptr;
};

GroupTarget group_target(IonogramRecord& record, const GroupLayout& layout) {
  switch (layout.storage) {
    case GroupStorage::CONSTANTS:
      return {nullptr, &record.constants[1]};
    case GroupStorage::TIMESTAMP_DIGITS:
      return {&record.timestamp_digits[1], nullptr};
    case GroupStorage::SCALED_VALUES:
      return {nullptr, &record.scaled_values[1]};
    case GroupStorage::VALUE_FLAGS:
      return {&record.value_flags[1], nullptr};
    case GroupStorage::CHECKED_ONLY:
    case GroupStorage::TEXT:
      break;
  }
  return {};
}

[[nodiscard]] ReadResult next_line(LineSource& source, std::string_view& line) {
  switch (source.next_line(line)) {
    case LineStatus::LINE:
      return ReadResult::RECORD;
    case LineStatus::END_OF_INPUT:
      return ReadResult::END_OF_INPUT;
    case LineStatus::READ_FAILED:
      break;
  }
  return ReadResult::READ_FAILED;
}

// Reads `count` values with `layout`, from as many lines as they need, into `target` up to the group's capacity;
// the values past it, and all values when `target` is null, are only checked. `read_row(line, fields, values)` reads
// the first `fields` fields of a line, `check_row(line, fields)` gives its verdict on them.
template <typename Value, typename ReadRow, typename CheckRow>
[[nodiscard]] ReadResult read_rows(LineSource& source, const GroupLayout& layout, Value* target, int count,
                                   FieldError& error, ReadRow read_row, CheckRow check_row) {
  const int width = layout.field.width;
  for (int i = 0; i < count;) {
    const int fields = std::min(layout.values_per_line, count - i);
    const int kept = target == nullptr ? 0 : std::clamp(layout.capacity - i, 0, fields);
    const auto read_line = [&](std::string_view line) {
      if (kept == fields) return read_row(line, fields, target + i);
      if (kept == 0) return check_row(line, fields);
      Value scratch[MAX_ROW_FIELDS];
      const RowResult row = read_row(line, fields, scratch);
      std::copy_n(scratch, std::min(kept, row.fields_read), target + i);
      return row;
    };
    // A line as long as its fields, nearly every line, is read without a search for its end: a row that reads
    // without an error holds no line end, as no descriptor takes one. Any other row is read again from its line.
    std::string_view line;
    if (source.peek_line(fields * width, line) && read_line(line).status == FieldStatus::OK) {
      source.take_line(line);
      i += fields;
      continue;
    }
    if (const ReadResult result = next_line(source, line); result != ReadResult::RECORD) return result;
    const RowResult row = read_line(line);
    if (row.status != FieldStatus::OK) {
      const int first = row.fields_read * width + 1;
      error = {source.line_number(), first, layout.field, row.status, std::string(field_columns(line, first, width))};
      return ReadResult::BAD_FIELD;
    }
    i += fields;
  }
  return ReadResult::RECORD;
}

[[nodiscard]] ReadResult read_group(LineSource& source, const GroupLayout& layout, GroupTarget target, int count,
                                    FieldError& error) {
  const FieldDescriptor& field = layout.field;
  switch (field.kind) {
    case FieldKind::INTEGER:
      return read_rows(
          source, layout, target.integers, count, error,
          [&](std::string_view line, int fields, std::int16_t* values) {
            return read_integer_row(line, field.width, fields, values);
          },
          [&](std::string_view line, int fields) { return check_integer_row(line, field.width, fields); });
    case FieldKind::HEX:
      return read_rows(
          source, layout, target.integers, count, error,
          [](std::string_view line, int fields, std::int16_t* values) {
            return read_hex_digit_row(line, fields, values);
          },
          [](std::string_view line, int fields) {
            std::int16_t scratch[MAX_ROW_FIELDS];
            return read_hex_digit_row(line, fields, scratch);
          });
    case FieldKind::FIXED:
    case FieldKind::EXPONENT:
      return read_rows(
          source, layout, target.reals, count, error,
          [&](std::string_view line, int fields, float* values) {
            return read_real_row(line, field.width, field.decimals, fields, values);
          },
          [&](std::string_view line, int fields) { return check_real_row(line, field.width, field.decimals, fields); });
    case FieldKind::TEXT:
      break;
  }
  return ReadResult::BAD_FIELD;
}

}  // namespace

ReadResult read_ionogram_record(LineSource& source, IonogramRecord& record, FieldError& error) {
  const GroupTarget index{&record.group_index[1], nullptr};
  if (const ReadResult result = read_group(source, INDEX_LAYOUT, index, INDEX_ENTRIES, error);
      result != ReadResult::RECORD) {
    return result;
  }
  for (int k = 1; k <= GROUP_COUNT; ++k) {
    const int count = record.group_index[k];
    if (count <= 0) continue;
    const GroupLayout& layout = GROUP_LAYOUTS[k];
    if (layout.storage == GroupStorage::TEXT) {
      std::string_view line;
      if (const ReadResult result = next_line(source, line); result != ReadResult::RECORD) return result;
      read_text_field(line, GROUP2_TEXT_COLUMNS, record.group2_text.data());
      continue;
    }
    if (const ReadResult result = read_group(source, layout, group_target(record, layout), count, error);
        result != ReadResult::RECORD) {
      return result;
    }
  }
  return ReadResult::RECORD;
}

}  // namespace ionomonth
