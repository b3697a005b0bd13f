/*
 * Reads one field at a time from the columns of a line: integers, reals, single hex digits and
 * text; it also writes a descriptor out as text. field_columns cuts the columns that a reader then
 * takes. A real goes through up to three steps: parse_real reduces it to digits and a power of
 * ten, convert_fast tries exact arithmetic, and convert_slow takes what that declines. The numeric
 * readers store a value only when they return OK.
 */
#include "fields/input_fields.h"

#include <charconv>
#include <cstring>
#include <limits>

#include "fields/line_columns.h"
#include "fields/powers_of_ten.h"

namespace ionomonth {
namespace {

// A field is at most a line.
constexpr std::size_t MAX_REAL_FIELD_WIDTH = LINE_COLUMNS;

constexpr int MAX_FAST_DIGITS = 7;  // below 2^24: the digits' integer is an exact float

// Beyond this an exponent only decides between overflow and underflow, so it need not grow further.
constexpr int EXPONENT_CAP = 100000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A real field taken apart: its significant digits (no leading or trailing zeros) and the power of ten that scales
// their integer to the field's value.
struct DecimalNumber {
  // Only the first digit_count places are set, with no terminator. Each character of the text adds
  // at most one digit, so the text must be no longer than this array, which read_real tests first.
  char digits[MAX_REAL_FIELD_WIDTH];
  int digit_count = 0;
  int exponent = 0;
  bool negative = false;
};

[[nodiscard]] bool parse_real(std::string_view text, int decimals, DecimalNumber& number) {
  enum class Phase { MANTISSA, EXPONENT_START, EXPONENT_DIGITS };
  Phase phase = Phase::MANTISSA;
  bool have_sign = false, have_point = false, have_digit = false, exponent_negative = false;
  int fraction_digits = 0, exponent = 0, exponent_digits = 0;
  for (const char c : text) {
    if (c == ' ') continue;
    if (phase == Phase::MANTISSA) {
      if (is_digit(c)) {
        have_digit = true;
        if (have_point) ++fraction_digits;
        // Leading zeros are not stored but still count as fraction digits: "0.05" keeps the digit
        // 5 with two fraction digits, hence the exponent -2.
        if (number.digit_count > 0 || c != '0') number.digits[number.digit_count++] = c;
      } else if (c == '.') {
        if (have_point) return false;
        have_point = true;
      } else if (c == '+' || c == '-') {
        if (!have_digit && !have_point && !have_sign) {
          have_sign = true;
          number.negative = c == '-';
        } else if (have_digit) {  // "1.5+2": a sign starts the exponent
          exponent_negative = c == '-';
          phase = Phase::EXPONENT_DIGITS;
        } else {
          return false;
        }
      } else if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
        if (!have_digit) return false;
        phase = Phase::EXPONENT_START;
      } else {
        return false;
      }
    } else if (is_digit(c)) {
      exponent = exponent * 10 + (c - '0');
      // Capping after each digit keeps the int from overflowing, however many digits follow: the
      // largest step is 100000 * 10 + 9.
      if (exponent > EXPONENT_CAP) exponent = EXPONENT_CAP;
      ++exponent_digits;
      phase = Phase::EXPONENT_DIGITS;
    } else if (phase == Phase::EXPONENT_START && (c == '+' || c == '-')) {
      exponent_negative = c == '-';
      phase = Phase::EXPONENT_DIGITS;
    } else {
      return false;
    }
  }
  // A sign alone already moves the phase to EXPONENT_DIGITS, so the count of digits decides here:
  // "1.5+" and "1E-" both fail.
  if (phase != Phase::MANTISSA && exponent_digits == 0) return false;
  number.negative &= have_digit || have_point;  // a sign alone reads +0.0
  number.exponent = (have_point ? -fraction_digits : -decimals) + (exponent_negative ? -exponent : exponent);
  // Trailing zeros move into the exponent, so that long fields can still pass convert_fast:
  // "1.50000000" starts with nine digits and the exponent -8, and ends as 15 with -1.
  while (number.digit_count > 0 && number.digits[number.digit_count - 1] == '0') {
    --number.digit_count;
    ++number.exponent;
  }
  return true;
}

[[nodiscard]] bool convert_fast(const DecimalNumber& number, float& magnitude) {
  if (number.digit_count > MAX_FAST_DIGITS) return false;
  std::uint64_t integer = 0;
  for (int i = 0; i < number.digit_count; ++i)
    integer = integer * 10 + static_cast<std::uint64_t>(number.digits[i] - '0');
  return scale_exactly(integer, number.exponent, magnitude);
}

[[nodiscard]] FieldStatus convert_slow(const DecimalNumber& number, float& magnitude) {
  // The extra 16 places hold the 'e' and the exponent, which as a 32-bit int takes at most 11
  // characters.
  char buffer[MAX_REAL_FIELD_WIDTH + 16];
  std::memcpy(buffer, number.digits, static_cast<std::size_t>(number.digit_count));
  char* end = buffer + number.digit_count;
  *end++ = 'e';
  end = std::to_chars(end, buffer + sizeof buffer, number.exponent).ptr;
  const std::from_chars_result result = std::from_chars(buffer, end, magnitude);
  if (result.ec == std::errc()) return FieldStatus::OK;
  // from_chars says out of range both above the largest float and below half the smallest subnormal.
  if (number.exponent + number.digit_count - 1 > 0) return FieldStatus::OUT_OF_RANGE;
  // The test above uses the power of ten of the leading digit: 9E99 gives 99 and is out of range,
  // while 1E-50 gives -50 and becomes zero here, to which read_real still applies the sign.
  magnitude = 0.0f;
  return FieldStatus::OK;
}

// A real field taken apart (parse_real), then its digits' integer scaled, exactly when it and its power of ten are
// exact floats (convert_fast) and by the standard library's correctly rounded conversion otherwise.
FieldStatus read_real(std::string_view text, int decimals, float& value) {
  if (text.size() > MAX_REAL_FIELD_WIDTH) return FieldStatus::BAD_SYNTAX;
  DecimalNumber number;
  if (!parse_real(text, decimals, number)) return FieldStatus::BAD_SYNTAX;
  float magnitude = 0.0f;
  // A field without significant digits stays zero whatever its exponent, so "0E999" is not out of
  // range; convert_slow also needs a digit before its 'e'.
  if (number.digit_count > 0 && !convert_fast(number, magnitude)) {
    const FieldStatus status = convert_slow(number, magnitude);
    if (status != FieldStatus::OK) return status;
  }
  value = number.negative ? -magnitude : magnitude;
  return FieldStatus::OK;
}

}  // namespace

std::string descriptor_text(const FieldDescriptor& descriptor) {
  // Indexed by the value of FieldKind, so the letters must keep the order of that enum.
  static constexpr char LETTERS[] = {'I', 'F', 'E', 'Z', 'A'};
  std::string text(1, LETTERS[static_cast<int>(descriptor.kind)]);
  text += std::to_string(descriptor.width);
  if (descriptor.kind == FieldKind::FIXED || descriptor.kind == FieldKind::EXPONENT) {
    text += '.';
    text += std::to_string(descriptor.decimals);
  }
  if (descriptor.kind == FieldKind::EXPONENT) {
    text += 'E';
    text += std::to_string(descriptor.exponent_width);
  }
  return text;
}

std::string_view field_columns(std::string_view line, int first, int width) noexcept {
  const auto start = static_cast<std::size_t>(first - 1);
  // substr throws for a start beyond the end, which would end the program in a noexcept function.
  if (start >= line.size()) return {};
  return line.substr(start, static_cast<std::size_t>(width));
}

FieldStatus read_integer_field(std::string_view text, std::int32_t& value) noexcept {
  bool negative = false, have_sign = false, have_digit = false;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (c == ' ') continue;
    if (is_digit(c)) {
      have_digit = true;
      magnitude = magnitude * 10 + (c - '0');
      // The limit is 2^31, one above the largest value, since -2147483648 is valid; the same
      // number without a minus is turned down after the loop. Testing at each digit also keeps the
      // 64-bit sum from overflowing.
      if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return FieldStatus::OUT_OF_RANGE;
    } else if ((c == '+' || c == '-') && !have_sign && !have_digit) {
      have_sign = true;
      negative = c == '-';
    } else {
      return FieldStatus::BAD_SYNTAX;
    }
  }
  if (have_sign && !have_digit) return FieldStatus::BAD_SYNTAX;
  const std::int64_t signed_value = negative ? -magnitude : magnitude;
  if (signed_value > std::numeric_limits<std::int32_t>::max()) return FieldStatus::OUT_OF_RANGE;
  value = static_cast<std::int32_t>(signed_value);
  return FieldStatus::OK;
}

FieldStatus read_real_field(std::string_view text, int decimals, float& value) noexcept {
  return read_real(text, decimals, value);
}

FieldStatus read_hex_digit_field(std::string_view text, std::int16_t& value) noexcept {
  const std::uint8_t digit = hex_digit_value(text.empty() ? ' ' : text[0]);
  if (digit == NOT_A_HEX_DIGIT) return FieldStatus::BAD_SYNTAX;
  value = digit;
  return FieldStatus::OK;
}

// Writes exactly `width` characters, without a terminator: "AB" with width 4 gives "AB" and two
// blanks.
void read_text_field(std::string_view text, int width, char* destination) noexcept {
  const std::size_t kept =
      text.size() < static_cast<std::size_t>(width) ? text.size() : static_cast<std::size_t>(width);
  std::memcpy(destination, text.data(), kept);
  std::memset(destination + kept, ' ', static_cast<std::size_t>(width) - kept);
}

}  // namespace ionomonth
