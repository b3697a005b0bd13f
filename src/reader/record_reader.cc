#include "reader/record_reader.h"

namespace ionomonth {
namespace {

constexpr GroupLayout INDEX_LAYOUT{{FieldKind::INTEGER, 3}, 40, INDEX_ENTRIES, GroupStorage::INTEGER_POOL, 0};

// Where value i (counted from 0) of a group goes; null for an element past the group's capacity.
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
    case GroupStorage::INTEGER_POOL:
      return {&record.integer_groups[static_cast<std::size_t>(layout.pool_offset)], nullptr};
    case GroupStorage::REAL_POOL:
      return {nullptr, &record.real_groups[static_cast<std::size_t>(layout.pool_offset)]};
    case GroupStorage::TEXT:
      break;
  }
  return {};
}

// Reads one field into `target` (when the value is kept) or only checks it.
[[nodiscard]] FieldStatus read_field(std::string_view text, const FieldDescriptor& field, GroupTarget target,
                                     int i, bool kept) {
  switch (field.kind) {
    case FieldKind::INTEGER: {
      std::int32_t value = 0;
      const FieldStatus status = read_integer_field(text, value);
      if (status == FieldStatus::OK && kept) target.integers[i] = static_cast<std::int16_t>(value);
      return status;
    }
    case FieldKind::HEX: {
      std::int16_t value = 0;
      const FieldStatus status = read_hex_digit_field(text, value);
      if (status == FieldStatus::OK && kept) target.integers[i] = value;
      return status;
    }
    case FieldKind::FIXED:
    case FieldKind::EXPONENT: {
      float value = 0.0f;
      const FieldStatus status = read_real_field(text, field.decimals, value);
      if (status == FieldStatus::OK && kept) target.reals[i] = value;
      return status;
    }
    case FieldKind::TEXT:
      break;
  }
  return FieldStatus::BAD_SYNTAX;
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

// Reads `count` values with `layout`, from as many lines as they need, keeping the first `capacity` of them.
[[nodiscard]] ReadResult read_group(LineSource& source, const GroupLayout& layout, GroupTarget target, int count,
                                    FieldError& error) {
  const int width = layout.field.width;
  for (int i = 0; i < count;) {
    std::string_view line;
    if (const ReadResult result = next_line(source, line); result != ReadResult::RECORD) return result;
    for (int column = 1; column <= layout.values_per_line && i < count; ++column, ++i) {
      const int first = (column - 1) * width + 1;
      const std::string_view text = field_columns(line, first, width);
      const FieldStatus status = read_field(text, layout.field, target, i, i < layout.capacity);
      if (status != FieldStatus::OK) {
        error = {source.line_number(), first, layout.field, status, std::string(text)};
        return ReadResult::BAD_FIELD;
      }
    }
  }
  return ReadResult::RECORD;
}

}  // namespace

ReadResult read_ionogram_record(LineSource& source, IonogramRecord& record, FieldError& error) {
  const GroupTarget index{&record.group_index[1], nullptr};
  if (const ReadResult result = read_group(source, INDEX_LAYOUT, index, INDEX_ENTRIES, error);
      result != ReadResult::RECORD) {
    return result;
  }
  for (int k = 1; k <= GROUP_COUNT; ++k) {
    const int count = record.group_index[static_cast<std::size_t>(k)];
    if (count <= 0) continue;
    const GroupLayout& layout = GROUP_LAYOUTS[static_cast<std::size_t>(k)];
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
