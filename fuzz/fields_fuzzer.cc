// Reads arbitrary bytes as one line of a record with every row layout of the records, and checks that a row reads
// exactly as its fields read one at a time: the same values, bit for bit, the same first field that cannot be read
// and why, and nothing written past the fields read; and that the check routines, which give the verdict on the
// rows of the groups nothing reads, give the same verdict. All of it with each tier of vector instructions that the
// machine has.
//
// The input is the line up to its first newline (as the line source hands it out, at most 120 columns); a byte after
// the newline, when there is one, chooses how many fields the row has, as the last line of a group has fewer. The
// same bytes but the last three are also a block of lines holding a group's rows, which the routines of groups must
// take exactly as their lines read one by one, the last three bytes choosing the layout, the count and the values
// kept.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <type_traits>

#include "fields/block_columns.h"
#include "fields/input_fields.h"
#include "fields/input_rows.h"
#include "reader/line_source.h"

namespace {

#define IONOMONTH_FUZZ_CHECK(condition) \
  do {                                  \
    if (!(condition)) __builtin_trap(); \
  } while (false)

struct RowLayout {
  ionomonth::FieldKind kind;
  int width;
  int decimals;
  int fields;  // to a full line
};

using ionomonth::FieldKind;
constexpr RowLayout LAYOUTS[] = {
    {FieldKind::INTEGER, 1, 0, 120}, {FieldKind::INTEGER, 2, 0, 60},  {FieldKind::INTEGER, 3, 0, 40},
    {FieldKind::HEX, 1, 0, 120},     {FieldKind::FIXED, 6, 3, 20},    {FieldKind::FIXED, 7, 3, 16},
    {FieldKind::FIXED, 8, 3, 15},    {FieldKind::EXPONENT, 9, 4, 13}, {FieldKind::FIXED, 11, 6, 10},
    {FieldKind::FIXED, 20, 12, 6},
};

// Values that no field reads, so that a value written where none should be shows.
constexpr std::int16_t UNTOUCHED_INTEGER = -12345;
constexpr float UNTOUCHED_REAL = -1.25e-30f;

ionomonth::RowResult integers_by_field(std::string_view line, const RowLayout& layout, int count,
                                       std::int16_t* values) {
  for (int j = 0; j < count; ++j) {
    const std::string_view text = ionomonth::field_columns(line, j * layout.width + 1, layout.width);
    ionomonth::FieldStatus status;
    if (layout.kind == FieldKind::HEX) {
      status = ionomonth::read_hex_digit_field(text, values[j]);
    } else {
      std::int32_t value = 0;
      status = ionomonth::read_integer_field(text, value);
      if (status == ionomonth::FieldStatus::OK) values[j] = static_cast<std::int16_t>(value);
    }
    if (status != ionomonth::FieldStatus::OK) return {j, status};
  }
  return {count, ionomonth::FieldStatus::OK};
}

ionomonth::RowResult reals_by_field(std::string_view line, const RowLayout& layout, int count, float* values) {
  for (int j = 0; j < count; ++j) {
    const std::string_view text = ionomonth::field_columns(line, j * layout.width + 1, layout.width);
    const ionomonth::FieldStatus status = ionomonth::read_real_field(text, layout.decimals, values[j]);
    if (status != ionomonth::FieldStatus::OK) return {j, status};
  }
  return {count, ionomonth::FieldStatus::OK};
}

void check_same(const ionomonth::RowResult& row, const ionomonth::RowResult& fields) {
  IONOMONTH_FUZZ_CHECK(row.fields_read == fields.fields_read && row.status == fields.status);
}

// Every row layout on `line` with the routines `rows` of one tier, `count_byte` choosing the count when given.
void check_rows(const ionomonth::RowRoutines& rows, std::string_view line, const std::uint8_t* count_byte) {
  for (const RowLayout& layout : LAYOUTS) {
    const int count = count_byte != nullptr ? 1 + *count_byte % layout.fields : layout.fields;
    if (layout.kind == FieldKind::INTEGER || layout.kind == FieldKind::HEX) {
      std::int16_t row_values[ionomonth::MAX_ROW_FIELDS], field_values[ionomonth::MAX_ROW_FIELDS];
      std::fill_n(row_values, ionomonth::MAX_ROW_FIELDS, UNTOUCHED_INTEGER);
      std::fill_n(field_values, ionomonth::MAX_ROW_FIELDS, UNTOUCHED_INTEGER);
      const ionomonth::RowResult row = layout.kind == FieldKind::HEX
                                           ? ionomonth::read_hex_digit_row(line, count, row_values)
                                           : rows.read_integer(line, layout.width, count, row_values);
      check_same(row, integers_by_field(line, layout, count, field_values));
      IONOMONTH_FUZZ_CHECK(std::memcmp(row_values, field_values, sizeof row_values) == 0);
      if (layout.kind == FieldKind::INTEGER) check_same(rows.check_integer(line, layout.width, count), row);
    } else {
      float row_values[ionomonth::MAX_ROW_FIELDS], field_values[ionomonth::MAX_ROW_FIELDS];
      std::fill_n(row_values, ionomonth::MAX_ROW_FIELDS, UNTOUCHED_REAL);
      std::fill_n(field_values, ionomonth::MAX_ROW_FIELDS, UNTOUCHED_REAL);
      const ionomonth::RowResult row = rows.read_real(line, layout.width, layout.decimals, count, row_values);
      check_same(row, reals_by_field(line, layout, count, field_values));
      IONOMONTH_FUZZ_CHECK(std::memcmp(row_values, field_values, sizeof row_values) == 0);
      check_same(rows.check_real(line, layout.width, layout.decimals, count), row);
    }
  }
}

// The rows that the routines of a group take at the start of `block`, line by line as their contract says, read by
// the single-field routines: how many, their bytes and the last nonblank one, and the values kept (`values` as wide
// as `count`, UNTOUCHED past what is kept).
template <typename Value>
ionomonth::BlockRows rows_line_by_line(std::string_view block, const RowLayout& layout, int count, int kept,
                                       Value* values) {
  ionomonth::BlockRows rows{0, 0, -1};
  std::size_t at = 0;
  for (int i = 0; i < count; i += layout.fields) {
    const int fields = std::min(layout.fields, count - i);
    const auto columns = static_cast<std::size_t>(fields * layout.width);
    const std::size_t left = block.size() - at;
    if (left < ionomonth::BLOCK_ROW_BYTES || left <= columns) break;
    std::size_t ending = block[at + columns] == '\n' ? 1 : 0;
    if (block[at + columns] == '\r' && left > columns + 1 && block[at + columns + 1] == '\n') ending = 2;
    if (ending == 0) break;
    const std::string_view line = block.substr(at, columns);
    Value read[ionomonth::MAX_ROW_FIELDS];
    ionomonth::RowResult result{0, ionomonth::FieldStatus::OK};
    if constexpr (std::is_same_v<Value, float>) {
      result = reals_by_field(line, layout, fields, read);
    } else {
      result = integers_by_field(line, layout, fields, read);
    }
    if (result.status != ionomonth::FieldStatus::OK) break;
    for (int j = 0; j < fields && i + j < kept; ++j) values[i + j] = read[j];
    if (line.find_first_not_of(' ') != std::string_view::npos) rows.last_nonblank = rows.rows;
    ++rows.rows;
    at += columns + ending;
  }
  rows.bytes = at;
  return rows;
}

void check_same(const ionomonth::BlockRows& a, const ionomonth::BlockRows& b) {
  IONOMONTH_FUZZ_CHECK(a.rows == b.rows && a.bytes == b.bytes && a.last_nonblank == b.last_nonblank);
}

// The bytes as a block of lines holding a group's rows, with the routines `rows` of one tier: the layout, the count
// and how many values are kept chosen by `choice`.
void check_group_rows(const ionomonth::RowRoutines& rows, std::string_view block, const std::uint8_t* choice) {
  const RowLayout& layout = LAYOUTS[choice[0] % std::size(LAYOUTS)];
  if (layout.kind == FieldKind::HEX) return;
  const int count = 1 + choice[1] % (4 * layout.fields);
  const int kept = choice[2] % (count + 1);
  const bool real = layout.kind != FieldKind::INTEGER;
  ionomonth::BlockRows taken{0, 0, -1}, expected{0, 0, -1};
  if (real) {
    float group[4 * ionomonth::MAX_ROW_FIELDS], lines[4 * ionomonth::MAX_ROW_FIELDS];
    std::fill_n(group, count, UNTOUCHED_REAL);
    std::fill_n(lines, count, UNTOUCHED_REAL);
    taken = rows.real_rows(block, layout.width, layout.decimals, layout.fields, count, kept, group);
    expected = rows_line_by_line(block, layout, count, kept, lines);
    IONOMONTH_FUZZ_CHECK(std::memcmp(group, lines, static_cast<std::size_t>(count) * sizeof group[0]) == 0);
  } else {
    std::int16_t group[4 * ionomonth::MAX_ROW_FIELDS], lines[4 * ionomonth::MAX_ROW_FIELDS];
    std::fill_n(group, count, UNTOUCHED_INTEGER);
    std::fill_n(lines, count, UNTOUCHED_INTEGER);
    taken = rows.integer_rows(block, layout.width, layout.fields, count, kept, group);
    expected = rows_line_by_line(block, layout, count, kept, lines);
    IONOMONTH_FUZZ_CHECK(std::memcmp(group, lines, static_cast<std::size_t>(count) * sizeof group[0]) == 0);
  }
  check_same(taken, expected);
  const ionomonth::CheckedGroup group{layout.width, real ? layout.decimals : -1, layout.fields, count};
  check_same(rows.checked_groups(block, &group, 1, 0).rows, expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = bytes.find('\n');
  std::string_view line = bytes.substr(0, newline);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  line = line.substr(0, ionomonth::LINE_COLUMNS);
  const bool count_given = newline != std::string_view::npos && newline + 1 < size;
  const std::uint8_t* count_byte = count_given ? data + newline + 1 : nullptr;
  check_rows(ionomonth::BASELINE_ROW_ROUTINES, line, count_byte);
  if (ionomonth::processor_has_avx2()) check_rows(ionomonth::AVX2_ROW_ROUTINES, line, count_byte);
  if (size > 3) {
    const std::string_view block = bytes.substr(0, size - 3);
    check_group_rows(ionomonth::BASELINE_ROW_ROUTINES, block, data + size - 3);
    if (ionomonth::processor_has_avx2()) check_group_rows(ionomonth::AVX2_ROW_ROUTINES, block, data + size - 3);
  }
  return 0;
}
