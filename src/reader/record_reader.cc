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
// the values past it, and all values when `target` is null, are only checked. `block_rows(block, values, kept,
// target)` takes the rows of the group that it can from the rest of the source's block at once (input_rows.h);
// `read_row(line, fields, values)` reads the first `fields` fields of a line alone, `check_row(line, fields)` gives
// its verdict on them.
template <typename Value, typename BlockRowsOf, typename ReadRow, typename CheckRow>
[[nodiscard]] ReadResult read_rows(LineSource& source, const GroupLayout& layout, Value* target, int count,
                                   FieldError& error, BlockRowsOf block_rows, ReadRow read_row, CheckRow check_row) {
  const int width = layout.field.width;
  const auto kept_from = [&](int i, int fields) {
    return target == nullptr ? 0 : std::clamp(layout.capacity - i, 0, fields);
  };
  for (int i = 0; i < count;) {
    // Nearly every row is taken with the others of its group from the block, its line end where its fields end.
    const BlockRows rows = block_rows(source.rest_of_block(), count - i, kept_from(i, count - i),
                                      target == nullptr ? nullptr : target + i);
    source.take_lines(rows.bytes, rows.rows, rows.last_nonblank);
    i += rows.rows * layout.values_per_line;
    if (i >= count) break;
    // The next line alone: one that goes on past the block or ends elsewhere, or holds a field for the single-field
    // routine.
    const int fields = std::min(layout.values_per_line, count - i);
    const int kept = kept_from(i, fields);
    std::string_view line;
    if (const ReadResult result = next_line(source, line); result != ReadResult::RECORD) return result;
    RowResult row{fields, FieldStatus::OK};
    if (kept == fields) {
      row = read_row(line, fields, target + i);
    } else if (kept == 0) {
      row = check_row(line, fields);
    } else {
      Value scratch[MAX_ROW_FIELDS];
      row = read_row(line, fields, scratch);
      std::copy_n(scratch, std::min(kept, row.fields_read), target + i);
    }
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
  const int per_line = layout.values_per_line;
  switch (field.kind) {
    case FieldKind::INTEGER:
      return read_rows(
          source, layout, target.integers, count, error,
          [&](std::string_view block, int values, int kept, std::int16_t* values_target) {
            return read_integer_rows(block, field.width, per_line, values, kept, values_target);
          },
          [&](std::string_view line, int fields, std::int16_t* values) {
            return read_integer_row(line, field.width, fields, values);
          },
          [&](std::string_view line, int fields) { return check_integer_row(line, field.width, fields); });
    case FieldKind::HEX:
      return read_rows(
          source, layout, target.integers, count, error,
          [](std::string_view, int, int, std::int16_t*) {
            return BlockRows{0, 0, -1};
          },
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
          [&](std::string_view block, int values, int kept, float* values_target) {
            return read_real_rows(block, field.width, field.decimals, per_line, values, kept, values_target);
          },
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
  const int width = INDEX_LAYOUT.field.width, per_line = INDEX_LAYOUT.values_per_line;
  return read_rows(
      source, INDEX_LAYOUT, &record.group_index[1], INDEX_ENTRIES, error,
      [&](std::string_view block, int values, int kept, std::int16_t* target) {
        const BlockRows rows = read_integer_rows(block, width, per_line, values, kept, target);
        if (rows.rows > 0) {
          // The last line taken, which every index line's fields fill, before its LF or CR LF.
          const std::size_t line_end = rows.bytes - (rows.bytes >= 2 && block[rows.bytes - 2] == '\r' ? 2 : 1);
          const auto columns = static_cast<std::size_t>(width * per_line);
          second_line = block.substr(line_end - columns, columns);
        }
        return rows;
      },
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

// Whether the values of a group of `layout` are numbers that nothing keeps.
constexpr bool only_checked(const GroupLayout& layout) {
  return layout.storage == GroupStorage::CHECKED_ONLY && layout.field.kind != FieldKind::TEXT &&
         layout.field.kind != FieldKind::HEX;
}

// Groups one after another whose values are only checked, those of a record that are present, read as one: nearly
// all their rows are taken from the source's block at once, group after group (input_rows.h).
class CheckedRun {
 public:
  void add(const GroupLayout& layout, int count) {
    const FieldDescriptor& field = layout.field;
    const auto at = static_cast<std::size_t>(size_++);
    layouts_[at] = &layout;
    groups_[at] = {field.width, field.kind == FieldKind::INTEGER ? -1 : field.decimals, layout.values_per_line, count};
  }

  [[nodiscard]] ReadResult read(LineSource& source, FieldError& error) const {
    for (int g = 0, value = 0;;) {
      const GroupRows done = check_group_rows(source.rest_of_block(), groups_.data() + g, size_ - g, value);
      source.take_lines(done.rows.bytes, done.rows.rows, done.rows.last_nonblank);
      g += done.group;
      value = done.value;
      if (g == size_) return ReadResult::RECORD;
      // The next line alone: one that goes on past the block or ends elsewhere, or holds a field for the single-field
      // routine.
      const CheckedGroup& group = groups_[static_cast<std::size_t>(g)];
      const FieldDescriptor& field = layouts_[static_cast<std::size_t>(g)]->field;
      const int fields = std::min(group.per_line, group.values - value);
      std::string_view line;
      if (const ReadResult result = next_line(source, line); result != ReadResult::RECORD) return result;
      const RowResult row = field.kind == FieldKind::INTEGER
                                ? check_integer_row(line, field.width, fields)
                                : check_real_row(line, field.width, field.decimals, fields);
      if (row.status != FieldStatus::OK) {
        const int first = row.fields_read * field.width + 1;
        error = {source.line_number(), first, field, row.status, std::string(field_columns(line, first, field.width))};
        return ReadResult::BAD_FIELD;
      }
      value += group.per_line;
      if (value >= group.values) ++g, value = 0;
      if (g == size_) return ReadResult::RECORD;
    }
  }

 private:
  std::array<const GroupLayout*, SAO4_GROUP_COUNT> layouts_{};
  std::array<CheckedGroup, SAO4_GROUP_COUNT> groups_{};
  int size_ = 0;
};

// Reads the groups of `layouts` from `first` on, each present when its index entry is positive; those that are only
// checked, one after another, as one run.
template <int COUNT>
[[nodiscard]] ReadResult read_groups(LineSource& source, IonogramRecord& record,
                                     const OneBased<GroupLayout, COUNT>& layouts, int first, FieldError& error) {
  for (int k = first; k <= COUNT; ++k) {
    if (!only_checked(layouts[k])) {
      if (const ReadResult result = read_indexed_group(source, record, layouts, k, error);
          result != ReadResult::RECORD) {
        return result;
      }
      continue;
    }
    CheckedRun run;
    for (; k <= COUNT && only_checked(layouts[k]); ++k) {
      if (record.group_index[k] > 0) run.add(layouts[k], record.group_index[k]);
    }
    --k;
    if (const ReadResult result = run.read(source, error); result != ReadResult::RECORD) return result;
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
