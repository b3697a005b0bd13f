// The rows of Z1 fields (input_rows.h), the hex digits of an older record's time stamp: read through a table of the
// digits' values, without the vectors of the other rows.
#include <array>
#include <cstdint>
#include <cstring>

#include "fields/input_rows.h"

namespace ionomonth {
namespace {

// The value of a Z1 column: 0 .. 15, a blank 0, and NOT_HEX for any other character.
constexpr std::uint8_t NOT_HEX = 0x80;

constexpr std::array<std::uint8_t, 256> make_hex_values() {
  std::array<std::uint8_t, 256> hex{};
  for (std::size_t c = 0; c < hex.size(); ++c) hex[c] = NOT_HEX;
  for (std::size_t d = 0; d <= 9; ++d) hex['0' + d] = static_cast<std::uint8_t>(d);
  for (std::size_t d = 0; d < 6; ++d) {
    hex['A' + d] = static_cast<std::uint8_t>(10 + d);
    hex['a' + d] = static_cast<std::uint8_t>(10 + d);
  }
  hex[' '] = 0;
  return hex;
}

constexpr std::array<std::uint8_t, 256> HEX_VALUES = make_hex_values();

bool read_hex_digit_row_fast(std::string_view line, int count, std::int16_t* values) {
  if (line.size() < static_cast<std::size_t>(count)) return false;
  std::int16_t read[MAX_ROW_FIELDS];
  unsigned rejected = 0;
  const char* digits = line.data();
  for (int j = 0; j < count; ++j) {
    const unsigned value = HEX_VALUES[static_cast<unsigned char>(digits[j])];
    rejected |= value & NOT_HEX;
    read[j] = static_cast<std::int16_t>(value);
  }
  if (rejected != 0) return false;
  std::memcpy(values, read, static_cast<std::size_t>(count) * sizeof read[0]);
  return true;
}

// Field by field through the single-field routine: a row with a character that no Z1 field takes.
RowResult read_hex_digit_row_by_field(std::string_view line, int count, std::int16_t* values) {
  for (int j = 0; j < count; ++j) {
    const FieldStatus status = read_hex_digit_field(field_columns(line, j + 1, 1), values[j]);
    if (status != FieldStatus::OK) return {j, status};
  }
  return {count, FieldStatus::OK};
}

}  // namespace

RowResult read_hex_digit_row(std::string_view line, int count, std::int16_t* values) noexcept {
  if (read_hex_digit_row_fast(line, count, values)) return {count, FieldStatus::OK};
  return read_hex_digit_row_by_field(line, count, values);
}

}  // namespace ionomonth
