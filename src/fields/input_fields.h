// Input side of the fixed-width field notation: Iw, Fw.d, Ew.dEe, Zw and Aw, read from one line of a record.
//
// A field is `width` columns of a line from column `first` (counted from 1). A field cut by the end of the line reads
// the columns that are there; a field wholly past the end reads as blank. Blanks anywhere in a numeric field are
// removed before it is read, and a field that is blank throughout reads as zero. Nothing here allocates or throws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ionomonth {

enum class FieldKind : std::uint8_t {
  INTEGER,   // Iw
  FIXED,     // Fw.d
  EXPONENT,  // Ew.dEe, read exactly as Fw.d
  HEX,       // Zw, one hexadecimal digit per field in every layout of the input
  TEXT,      // Aw
};

// One field descriptor of a layout, e.g. F8.3 is {FIXED, 8, 3, 0}.
struct FieldDescriptor {
  FieldKind kind;
  int width;
  int decimals = 0;
  int exponent_width = 0;
};

// The descriptor as it is written in a layout: "I3", "F8.3", "E9.4E1", "Z1", "A120".
std::string descriptor_text(const FieldDescriptor& descriptor);

// The columns of `line` that a field of `width` columns from column `first` covers: shorter than `width` when the
// line ends inside the field, empty when it ends before it. The view points into `line`.
[[nodiscard]] std::string_view field_columns(std::string_view line, int first, int width) noexcept;

// Why a numeric field could not be read.
enum class FieldStatus : std::uint8_t {
  OK,
  BAD_SYNTAX,    // a character the descriptor cannot take, or characters in an order it cannot take
  OUT_OF_RANGE,  // a well-formed number beyond the range of the value's type
};

// Iw. After blanks are removed: an optional sign and at least one digit ("1 2" reads 12). A lone sign, a point or
// any other character is BAD_SYNTAX; a number outside the 32-bit signed range is OUT_OF_RANGE. `value` is left alone
// on failure.
[[nodiscard]] FieldStatus read_integer_field(std::string_view text, std::int32_t& value) noexcept;

// Fw.d and Ew.dEe. After blanks are removed: an optional sign, digits with an optional point, then an optional
// exponent: E, e, D or d and an optionally signed integer, or a sign and an integer ("1.5+2" reads 150.0).
// Without a point the digits are an integer scaled by 10^-decimals, and the exponent then applies (F5.3: "12345" reads
// 12.345, "1e2" reads 0.1); with a point the point wins. Without an exponent the digits may be empty ("." reads 0.0,
// "-." -0.0, and a sign alone, with neither a digit nor a point, +0.0); with one they may not ("E5", "-E5" and "1E"
// are BAD_SYNTAX, as are a second point or sign, and any other character).
// The result is the float nearest to the decimal value, ties to even. A value beyond the float range ("9E99") is
// OUT_OF_RANGE; one too small in magnitude ("1E-50") reads as the nearest float, a subnormal or a signed zero.
// Fields wider than a line (LINE_COLUMNS) are BAD_SYNTAX. `value` is left alone on failure.
[[nodiscard]] FieldStatus read_real_field(std::string_view text, int decimals, float& value) noexcept;

// Z1: 0-9, A-F and a-f read 0..15 and a blank 0; anything else is BAD_SYNTAX. `text` is at most one column.
[[nodiscard]] FieldStatus read_hex_digit_field(std::string_view text, std::int16_t& value) noexcept;

// The value of a Z1 column `c` as read_hex_digit_field reads it, NOT_A_HEX_DIGIT for a character it cannot take: by a
// table of every byte, so that a row of them reads a column at a time without branches on the character.
inline constexpr std::uint8_t NOT_A_HEX_DIGIT = 0x80;
inline constexpr std::array<std::uint8_t, 256> HEX_DIGIT_VALUES = [] {
  std::array<std::uint8_t, 256> values{};
  for (std::uint8_t& value : values) value = NOT_A_HEX_DIGIT;
  for (std::size_t d = 0; d <= 9; ++d) values['0' + d] = static_cast<std::uint8_t>(d);
  for (std::size_t d = 0; d < 6; ++d) values['A' + d] = values['a' + d] = static_cast<std::uint8_t>(10 + d);
  values[' '] = 0;
  return values;
}();
[[nodiscard]] inline std::uint8_t hex_digit_value(char c) noexcept {
  return HEX_DIGIT_VALUES[static_cast<unsigned char>(c)];
}

// Aw: the `width` characters of `text` as they stand, blank-filled past its end, into `destination`.
void read_text_field(std::string_view text, int width, char* destination) noexcept;

}  // namespace ionomonth
