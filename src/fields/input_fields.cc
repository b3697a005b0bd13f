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
  if (phase != Phase::MANTISSA && exponent_digits == 0) return false;
  number.negative &= have_digit || have_point;  // a sign alone reads +0.0
  number.exponent = (have_point ? -fraction_digits : -decimals) + (exponent_negative ? -exponent : exponent);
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
  char buffer[MAX_REAL_FIELD_WIDTH + 16];
  std::memcpy(buffer, number.digits, static_cast<std::size_t>(number.digit_count));
  char* end = buffer + number.digit_count;
  *end++ = 'e';
  end = std::to_chars(end, buffer + sizeof buffer, number.exponent).ptr;
  const std::from_chars_result result = std::from_chars(buffer, end, magnitude);
  if (result.ec == std::errc()) return FieldStatus::OK;
  // from_chars says out of range both above the largest float and below half the smallest subnormal.
  if (number.exponent + number.digit_count - 1 > 0) return FieldStatus::OUT_OF_RANGE;
  magnitude = 0.0f;
  return FieldStatus::OK;
}

// The exponent of a real field from `at`, the columns after its mantissa's last digit: E, e, D or d and an
// optionally signed integer, or a sign and an integer, blanks anywhere. Returns true with `exponent` set when that is
// all the rest holds and the integer is at most EXPONENT_LIMIT; false otherwise (the full parse then decides).
[[nodiscard]] bool read_small_exponent(std::string_view rest, int& exponent) {
  constexpr int EXPONENT_LIMIT = 99;  // past any power of ten that scale_exactly takes
  bool letter = false, sign = false, negative = false;
  int digit_count = 0, magnitude = 0;
  for (const char c : rest) {
    const auto digit = static_cast<unsigned>(c - '0');
    if (digit < 10) {
      magnitude = magnitude * 10 + static_cast<int>(digit);
      if (magnitude > EXPONENT_LIMIT) return false;
      ++digit_count;
    } else if (c == ' ') {
      continue;
    } else if ((c == 'E' || c == 'e' || c == 'D' || c == 'd') && !letter && !sign && digit_count == 0) {
      letter = true;
    } else if ((c == '-' || c == '+') && !sign && digit_count == 0) {
      sign = true;
      negative = c == '-';
    } else {
      return false;
    }
  }
  if (digit_count == 0) return false;
  exponent = negative ? -magnitude : magnitude;
  return true;
}

// A real field as nearly every field is written: blanks anywhere, an optional sign before the digits, digits with
// at most one point, and now and then a short exponent after them. Reads it in one pass, its digits into an integer,
// and returns true with `value` set when the integer and its power of ten are exact floats. False, with `value` left
// alone, for any other field: the full parse then decides.
[[nodiscard]] bool read_plain_real(std::string_view text, int decimals, float& value) {
  constexpr std::size_t MAX_PLAIN_WIDTH = 19;  // at most 19 digits, whose integer fits 64 bits
  if (text.size() > MAX_PLAIN_WIDTH) return false;
  std::uint64_t digits = 0;
  int digit_count = 0, digits_before_point = -1, power = 0;
  bool have_sign = false, negative = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const auto digit = static_cast<unsigned>(c - '0');
    if (digit < 10) {  // first, as most columns hold digits
      digits = digits * 10 + digit;
      ++digit_count;
    } else if (c == ' ') {
      continue;
    } else if (c == '.' && digits_before_point < 0) {
      digits_before_point = digit_count;
    } else if ((c == '-' || c == '+') && !have_sign && digit_count == 0 && digits_before_point < 0) {
      have_sign = true;
      negative = c == '-';
    } else if (digit_count > 0 && read_small_exponent(text.substr(i), power)) {
      break;
    } else {
      return false;
    }
  }
  const int exponent = (digits_before_point < 0 ? -decimals : digits_before_point - digit_count) + power;
  float magnitude = 0.0f;
  if (digits != 0 && !scale_exactly(digits, exponent, magnitude)) return false;
  // A sign alone, without a digit or a point, reads +0.0.
  value = negative && (digit_count > 0 || digits_before_point >= 0) ? -magnitude : magnitude;
  return true;
}

// The full parse, for the fields that read_plain_real leaves: kept out of line, so that the plain fields do not pay
// for the room it needs.
[[gnu::noinline]] FieldStatus read_real_fully(std::string_view text, int decimals, float& value) {
  if (text.size() > MAX_REAL_FIELD_WIDTH) return FieldStatus::BAD_SYNTAX;
  DecimalNumber number;
  if (!parse_real(text, decimals, number)) return FieldStatus::BAD_SYNTAX;
  float magnitude = 0.0f;
  if (number.digit_count > 0 && !convert_fast(number, magnitude)) {
    const FieldStatus status = convert_slow(number, magnitude);
    if (status != FieldStatus::OK) return status;
  }
  value = number.negative ? -magnitude : magnitude;
  return FieldStatus::OK;
}

}  // namespace

std::string descriptor_text(const FieldDescriptor& descriptor) {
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
  if (read_plain_real(text, decimals, value)) return FieldStatus::OK;
  return read_real_fully(text, decimals, value);
}

FieldStatus read_hex_digit_field(std::string_view text, std::int16_t& value) noexcept {
  const char c = text.empty() ? ' ' : text[0];
  if (c == ' ') {
    value = 0;
  } else if (is_digit(c)) {
    value = static_cast<std::int16_t>(c - '0');
  } else if (c >= 'A' && c <= 'F') {
    value = static_cast<std::int16_t>(c - 'A' + 10);
  } else if (c >= 'a' && c <= 'f') {
    value = static_cast<std::int16_t>(c - 'a' + 10);
  } else {
    return FieldStatus::BAD_SYNTAX;
  }
  return FieldStatus::OK;
}

void read_text_field(std::string_view text, int width, char* destination) noexcept {
  const std::size_t kept =
      text.size() < static_cast<std::size_t>(width) ? text.size() : static_cast<std::size_t>(width);
  std::memcpy(destination, text.data(), kept);
  std::memset(destination + kept, ' ', static_cast<std::size_t>(width) - kept);
}

}  // namespace ionomonth
