// Reads arbitrary bytes as one line of a record with every row layout of the records, and checks that a row reads
// exactly as its fields read one at a time: the same values, bit for bit, the same first field that cannot be read
// and why, and nothing written past the fields read; and that the check routines, which give the verdict on the
// rows of the groups nothing reads, give the same verdict. All of it with each tier of vector instructions that the
// machine has.
//
// The input is the line up to its first newline (as the line source hands it out, at most 120 columns); a byte after
// the newline, when there is one, chooses how many fields the row has, as the last line of a group has fewer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fields/input_fields.h"
#include "fields/input_rows.h"
#include "fields/row_columns.h"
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
  return 0;
}
