#include "reader/record_reader.h"

#include <algorithm>
#include <array>
#include <cstring>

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
    case GroupStorage::TEXT:
    case GroupStorage::PREFACE:
    case GroupStorage::QUALIFYING_LETTERS:
    case GroupStorage::DESCRIPTIVE_LETTERS:
    case GroupStorage::CHECKED_ONLY:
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

// Reads the index into group_index, and sets `second_line` to its second line, valid until the source's next call.
[[nodiscard]] ReadResult read_index(LineSource& source, IonogramRecord& record, FieldError& error,
                                    std::string_view& second_line) {
  const int width = INDEX_LAYOUT.field.width;
  return read_rows(
      source, INDEX_LAYOUT, &record.group_index[1], INDEX_ENTRIES, error,
      [&](std::string_view line, int fields, std::int16_t* values) {
        second_line = line;  // the last line read is the second
        return read_integer_row(line, width, fields, values);
      },
      [&](std::string_view line, int fields) { return check_integer_row(line, width, fields); });
}

// Takes the next `count` lines as they stand, as the lines of text that the record does not keep: a text field takes
// any character.
[[nodiscard]] ReadResult take_lines(LineSource& source, int count) {
  for (int i = 0; i < count; ++i) {
    std::string_view line;
    if (const ReadResult result = next_line(source, line); result != ReadResult::RECORD) return result;
  }
  return ReadResult::RECORD;
}

// Reads the lines of a group of text: `count` fields of `layout` (at least one), as many to a line as it has. The
// first line goes to the record where the group's storage says, and a group of letters counts how many it holds; the
// other lines are taken as they stand.
[[nodiscard]] ReadResult read_text_group(LineSource& source, IonogramRecord& record, const GroupLayout& layout,
                                         int count) {
  std::string_view line;
  if (const ReadResult result = next_line(source, line); result != ReadResult::RECORD) return result;
  switch (layout.storage) {
    case GroupStorage::TEXT:
      read_text_field(line, GROUP2_TEXT_COLUMNS, record.group2_text.data());
      break;
    case GroupStorage::PREFACE:
      read_text_field(line, LINE_COLUMNS, record.preface.data());
      break;
    case GroupStorage::QUALIFYING_LETTERS:
      read_text_field(line, LETTER_COLUMNS, record.qualifying_letters.begin());
      record.qualifying_count = std::min(count, LETTER_COLUMNS);
      break;
    case GroupStorage::DESCRIPTIVE_LETTERS:
      read_text_field(line, LETTER_COLUMNS, record.descriptive_letters.begin());
      record.descriptive_count = std::min(count, LETTER_COLUMNS);
      break;
    case GroupStorage::CONSTANTS:
    case GroupStorage::TIMESTAMP_DIGITS:
    case GroupStorage::SCALED_VALUES:
    case GroupStorage::VALUE_FLAGS:
    case GroupStorage::CHECKED_ONLY:
      break;
  }
  const int lines = (count + layout.values_per_line - 1) / layout.values_per_line;
  return take_lines(source, lines - 1);
}

// Reads a group of `layout` whose index entry is `count`, positive. Apart from read_indexed_group, so that a group
// that the record lacks costs the test of its entry alone.
[[nodiscard]] ReadResult read_present_group(LineSource& source, IonogramRecord& record, const GroupLayout& layout,
                                            int count, FieldError& error) {
  return layout.field.kind == FieldKind::TEXT ? read_text_group(source, record, layout, count)
                                              : read_group(source, layout, group_target(record, layout), count, error);
}

// Reads group k of `layouts`, when its index entry is positive.
template <int COUNT>
[[nodiscard]] ReadResult read_indexed_group(LineSource& source, IonogramRecord& record,
                                            const OneBased<GroupLayout, COUNT>& layouts, int k, FieldError& error) {
  const int count = record.group_index[k];
  return count > 0 ? read_present_group(source, record, layouts[k], count, error) : ReadResult::RECORD;
}

// Reads the groups of `layouts` from `first` on, each present when its index entry is positive.
template <int COUNT>
[[nodiscard]] ReadResult read_groups(LineSource& source, IonogramRecord& record,
                                     const OneBased<GroupLayout, COUNT>& layouts, int first, FieldError& error) {
  for (int k = first; k <= COUNT; ++k) {
    if (const ReadResult result = read_indexed_group(source, record, layouts, k, error); result != ReadResult::RECORD) {
      return result;
    }
  }
  return ReadResult::RECORD;
}

// The index entry from which SAO 4 records have no group, and the entry that tells their version.
constexpr int FIRST_ENTRY_PAST_SAO4_GROUPS = SAO4_GROUP_COUNT + 1;
constexpr int VERSION_ENTRY = INDEX_ENTRIES;
constexpr int FIRST_SAO4_VERSION = 4;

// Whether the record whose index, group 1 and first line of group 2 have been read is an SAO 4 record: its index
// gives version 4 or later, and the line where its group 3 begins in that layout, after the rest of group 2's lines,
// begins with a preface. Older records may hold anything in the entries past 42, so the version alone cannot tell.
[[nodiscard]] bool is_sao4_record(LineSource& source, const IonogramRecord& record) {
  if (record.group_index[VERSION_ENTRY] < FIRST_SAO4_VERSION || record.group_index[3] <= 0) return false;
  std::string_view line;
  const int rest_of_group2 = std::max(record.group_index[2] - 1, 0);
  return source.look_ahead(rest_of_group2, line) == LineStatus::LINE && begins_with_preface(line);
}

// The index's second line, kept as it stands for a record whose index gives an SAO 4 version: once the record turns
// out to be an SAO 4 one, an entry past its groups is named by its columns there.
class KeptIndexLine {
 public:
  void keep(std::string_view line) {
    size_ = std::min(line.size(), columns_.size());
    std::memcpy(columns_.data(), line.data(), size_);
  }
  [[nodiscard]] std::string_view line() const { return {columns_.data(), size_}; }

 private:
  std::array<char, LINE_COLUMNS> columns_;
  std::size_t size_ = 0;
};

// Whether an index entry past the groups that an SAO 4 record has announces a group; the first that does is then
// named in `error` by its columns in the index's second line, `line`, which is line `line_number` (entries 41..80
// stand on that line).
[[nodiscard]] bool announces_group_past_sao4_groups(const IonogramRecord& record, std::string_view line,
                                                    long line_number, FieldError& error) {
  const int width = INDEX_LAYOUT.field.width;
  for (int k = FIRST_ENTRY_PAST_SAO4_GROUPS; k < VERSION_ENTRY; ++k) {
    if (record.group_index[k] <= 0) continue;
    const int column = (k - INDEX_LAYOUT.values_per_line - 1) * width + 1;
    error = {
        line_number, column, INDEX_LAYOUT.field, FieldStatus::OK, std::string(field_columns(line, column, width)), k};
    return true;
  }
  return false;
}

}  // namespace

ReadResult read_ionogram_record(LineSource& source, IonogramRecord& record, FieldError& error) {
  record.qualifying_count = record.descriptive_count = 0;  // the letters are the record's own
  std::string_view second_index_line;
  if (const ReadResult result = read_index(source, record, error, second_index_line); result != ReadResult::RECORD) {
    return result;
  }
  const long index_line_number = source.line_number();
  KeptIndexLine kept_index_line;
  if (record.group_index[VERSION_ENTRY] >= FIRST_SAO4_VERSION) kept_index_line.keep(second_index_line);
  // Both layouts begin with the constants, then a first line of text.
  if (const ReadResult result = read_indexed_group(source, record, GROUP_LAYOUTS, 1, error);
      result != ReadResult::RECORD) {
    return result;
  }
  if (record.group_index[2] > 0) {
    if (const ReadResult result = read_text_group(source, record, GROUP_LAYOUTS[2], 1); result != ReadResult::RECORD) {
      return result;
    }
  }
  if (!is_sao4_record(source, record)) {
    record.format = RecordFormat::OLDER;
    return read_groups(source, record, GROUP_LAYOUTS, 3, error);
  }
  record.format = RecordFormat::SAO4;
  if (announces_group_past_sao4_groups(record, kept_index_line.line(), index_line_number, error)) {
    return ReadResult::GROUP_PAST_LAYOUT;
  }
  if (const ReadResult result = take_lines(source, record.group_index[2] - 1); result != ReadResult::RECORD) {
    return result;
  }
  return read_groups(source, record, SAO4_GROUP_LAYOUTS, 3, error);
}

}  // namespace ionomonth
