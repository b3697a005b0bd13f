#include "fields/input_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ionomonth {
namespace {

constexpr int ROW_COLUMNS = 120;

// Sixteen columns at a time, with the vector extension of GCC and Clang: arithmetic and comparisons act on every lane
// at once and compile to the machine's vector instructions (SSE2 on every x86-64), or to plain code where there are
// none. A comparison gives all ones in a lane where it holds and zero where it does not.
constexpr int VECTOR_COLUMNS = 16;
using Columns = std::uint8_t __attribute__((vector_size(VECTOR_COLUMNS)));
using ColumnNumbers = std::int8_t __attribute__((vector_size(VECTOR_COLUMNS)));
using ColumnPairs = std::uint16_t __attribute__((vector_size(VECTOR_COLUMNS)));
using WideColumns = std::int16_t __attribute__((vector_size(2 * VECTOR_COLUMNS)));
using Integers4 = std::int32_t __attribute__((vector_size(VECTOR_COLUMNS)));
using Floats4 = float __attribute__((vector_size(VECTOR_COLUMNS)));

template <typename Vector, typename Element>
Vector load(const Element* from) {
  Vector vector;
  std::memcpy(&vector, from, sizeof vector);
  return vector;
}

template <typename Element, typename Vector>
void store(Element* to, const Vector& vector) {
  std::memcpy(to, &vector, sizeof vector);
}

bool any_lane(Columns columns) {
  std::uint64_t halves[2];
  std::memcpy(halves, &columns, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// A row copied so that the fast paths run over a fixed number of whole vectors: the columns of the row's fields, then
// blanks, which is how a field cut by the end of the line reads. The column before the first is a blank too, so that
// each column can be compared with the one before it.
class RowBuffer {
 public:
  static constexpr int COLUMNS = 128;  // ROW_COLUMNS rounded up to whole vectors
  static constexpr int VECTORS = COLUMNS / VECTOR_COLUMNS;

  RowBuffer(std::string_view line, int row_columns) {
    const std::size_t kept = std::min(line.size(), static_cast<std::size_t>(row_columns));
    std::uint8_t* row = text_ + VECTOR_COLUMNS;
    row[-1] = ' ';
    if (kept == ROW_COLUMNS) {
      std::memcpy(row, line.data(), ROW_COLUMNS);
    } else {
      std::memcpy(row, line.data(), kept);
      std::memset(row + kept, ' ', ROW_COLUMNS - kept);
    }
    std::memset(row + ROW_COLUMNS, ' ', COLUMNS - ROW_COLUMNS);
  }

  // Columns 16 t .. 16 t + 15 of the row (counted from 0), and the columns just before them.
  [[nodiscard]] Columns vector(int t) const { return load<Columns>(text_ + VECTOR_COLUMNS * (t + 1)); }
  [[nodiscard]] Columns vector_before(int t) const { return load<Columns>(text_ + VECTOR_COLUMNS * (t + 1) - 1); }

 private:
  alignas(VECTOR_COLUMNS) std::uint8_t text_[VECTOR_COLUMNS + COLUMNS];
};

constexpr std::uint8_t ALL = 0xFF;

// Where the columns of a row of fields WIDTH wide take what. The first INTEGER_COLUMNS columns of a field take
// digits and blanks, and a blank may not follow a digit among them; then, when INTEGER_COLUMNS < WIDTH, the point and
// digits only. `weight` is the power of ten of each column's digit in the integer of the field's digits.
template <int WIDTH, int INTEGER_COLUMNS>
struct RowPattern {
  static constexpr bool HAS_POINT = INTEGER_COLUMNS < WIDTH;
  static constexpr int FIELDS = ROW_COLUMNS / WIDTH;

  std::uint8_t digit_or_blank[RowBuffer::COLUMNS];
  std::uint8_t point[RowBuffer::COLUMNS];
  std::uint8_t digit[RowBuffer::COLUMNS];
  std::uint8_t no_blank_after_digit[RowBuffer::COLUMNS];
  unsigned weight[WIDTH];

  constexpr RowPattern() : digit_or_blank(), point(), digit(), no_blank_after_digit(), weight() {
    for (int i = 0; i < RowBuffer::COLUMNS; ++i) {
      const int k = i % WIDTH;
      digit_or_blank[i] = k < INTEGER_COLUMNS ? ALL : 0;
      point[i] = k == INTEGER_COLUMNS ? ALL : 0;
      digit[i] = k > INTEGER_COLUMNS ? ALL : 0;
      no_blank_after_digit[i] = k > 0 && k < INTEGER_COLUMNS ? ALL : 0;
    }
    unsigned power = 1;
    for (int k = WIDTH - 1; k >= 0; --k) {
      if (k == INTEGER_COLUMNS) continue;
      weight[k] = power;
      power *= 10;
    }
  }
};

// The column numbers 0 .. 127, to tell the columns of a row's fields from those past them.
constexpr std::array<std::int8_t, RowBuffer::COLUMNS> make_column_numbers() {
  std::array<std::int8_t, RowBuffer::COLUMNS> numbers{};
  for (int i = 0; i < RowBuffer::COLUMNS; ++i) numbers[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(i);
  return numbers;
}

constexpr std::array<std::int8_t, RowBuffer::COLUMNS> COLUMN_NUMBERS = make_column_numbers();

// Checks the first `row_columns` columns of `row` against `pattern` and puts the value of every column into
// `digits`: a digit's value, 0 for anything else. False when a column does not fit. Columns past the row's fields are
// blanks, which every column of an integer field takes; a point and the digits after it are looked for only in the
// row's fields.
template <int WIDTH, int INTEGER_COLUMNS>
bool fits(const RowBuffer& row, int row_columns, const RowPattern<WIDTH, INTEGER_COLUMNS>& pattern,
          std::uint8_t (&digits)[RowBuffer::COLUMNS]) {
  using Pattern = RowPattern<WIDTH, INTEGER_COLUMNS>;
  const auto last_column = static_cast<std::int8_t>(row_columns - 1);
  Columns misfits = {};
#pragma GCC unroll 8
  for (int t = 0; t < RowBuffer::VECTORS; ++t) {
    const int first = VECTOR_COLUMNS * t;
    const Columns c = row.vector(t);
    const Columns value = c - '0';
    const Columns digit = value < 10;
    const Columns blank = c == ' ';
    Columns fitting = digit | blank;
    if constexpr (Pattern::HAS_POINT) {
      const Columns past_fields = load<ColumnNumbers>(COLUMN_NUMBERS.data() + first) > last_column;
      fitting = (fitting & load<Columns>(pattern.digit_or_blank + first)) |
                ((c == '.') & load<Columns>(pattern.point + first)) | (digit & load<Columns>(pattern.digit + first)) |
                past_fields;
    }
    misfits |= ~fitting;
    if constexpr (INTEGER_COLUMNS > 1) {
      const Columns digit_before = static_cast<Columns>(row.vector_before(t) - '0') < 10;
      misfits |= blank & digit_before & load<Columns>(pattern.no_blank_after_digit + first);
    }
    store(digits + first, value & digit);
  }
  return !any_lane(misfits);
}

// The integer of field j's digits, a blank reading 0: right-justified digits read positionally.
template <int WIDTH, int INTEGER_COLUMNS>
unsigned field_integer(const std::uint8_t (&digits)[RowBuffer::COLUMNS], int j,
                       const RowPattern<WIDTH, INTEGER_COLUMNS>& pattern) {
  unsigned value = 0;
  for (int k = 0; k < WIDTH; ++k) value += digits[j * WIDTH + k] * pattern.weight[k];
  return value;
}

// Integer fields in which every column is a digit or a blank and no blank follows a digit: blanks before the digits
// are leading zeros, so the field's columns read positionally. False, with `values` left alone, for any other row.
template <int WIDTH>
bool read_integer_row_fast(std::string_view line, int count, std::int16_t* values) {
  static constexpr RowPattern<WIDTH, WIDTH> PATTERN;
  const RowBuffer row(line, count * WIDTH);
  std::uint8_t digits[RowBuffer::COLUMNS];
  if (!fits(row, count * WIDTH, PATTERN, digits)) return false;
  if constexpr (WIDTH == 1) {
    std::int16_t read[RowBuffer::COLUMNS];
    for (int first = 0; first < RowBuffer::COLUMNS; first += VECTOR_COLUMNS) {
      store(read + first, __builtin_convertvector(load<Columns>(digits + first), WideColumns));
    }
    std::memcpy(values, read, static_cast<std::size_t>(count) * sizeof read[0]);
  } else if constexpr (WIDTH == 2) {
    // Each pair of columns is one 16-bit lane: tens in its low byte, units in its high byte.
    std::int16_t read[RowBuffer::COLUMNS / 2];
    for (int first = 0; first < RowBuffer::COLUMNS; first += VECTOR_COLUMNS) {
      const ColumnPairs pairs = load<ColumnPairs>(digits + first);
      store(read + first / 2, (pairs & 0xFF) * 10 + (pairs >> 8));
    }
    std::memcpy(values, read, static_cast<std::size_t>(count) * sizeof read[0]);
  } else {
    for (int j = 0; j < count; ++j) values[j] = static_cast<std::int16_t>(field_integer(digits, j, PATTERN));
  }
  return true;
}

// Powers of ten that are exact floats.
constexpr float POWERS_OF_TEN[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f};
constexpr int MAX_EXACT_INTEGER = 1 << 24;

// Real fields written with their point where the descriptor puts it: blanks, then digits (possibly none), the
// point, and DECIMALS digits. The field's value is the integer of its digits divided by 10^DECIMALS. When that
// integer is at most 2^24 both operands are exact floats, and one float division rounds their exact quotient to the
// nearest float, ties to even: what the single-field routine reads. False, with `values` left alone, for any other
// row.
template <int WIDTH, int DECIMALS>
bool read_real_row_fast(std::string_view line, int count, float* values) {
  static_assert(WIDTH - DECIMALS - 1 >= 0 && DECIMALS < 9);
  using Pattern = RowPattern<WIDTH, WIDTH - DECIMALS - 1>;
  static constexpr Pattern PATTERN;
  const RowBuffer row(line, count * WIDTH);
  std::uint8_t digits[RowBuffer::COLUMNS];
  if (!fits(row, count * WIDTH, PATTERN, digits)) return false;
  constexpr int VECTOR_FIELDS = 4;
  constexpr int ROUNDED_FIELDS = (Pattern::FIELDS + VECTOR_FIELDS - 1) / VECTOR_FIELDS * VECTOR_FIELDS;
  std::int32_t integers[ROUNDED_FIELDS] = {};
  for (int j = 0; j < Pattern::FIELDS; ++j) integers[j] = static_cast<std::int32_t>(field_integer(digits, j, PATTERN));
  if constexpr (WIDTH - 1 > 7) {
    for (int j = 0; j < count; ++j) {
      if (integers[j] > MAX_EXACT_INTEGER) return false;
    }
  }
  float read[ROUNDED_FIELDS];
  for (int j = 0; j < ROUNDED_FIELDS; j += VECTOR_FIELDS) {
    store(read + j, __builtin_convertvector(load<Integers4>(integers + j), Floats4) / POWERS_OF_TEN[DECIMALS]);
  }
  std::memcpy(values, read, static_cast<std::size_t>(count) * sizeof read[0]);
  return true;
}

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
  for (int j = 0; j < count; ++j) {
    const unsigned value = HEX_VALUES[static_cast<unsigned char>(line[static_cast<std::size_t>(j)])];
    rejected |= value & NOT_HEX;
    read[j] = static_cast<std::int16_t>(value);
  }
  if (rejected != 0) return false;
  std::memcpy(values, read, static_cast<std::size_t>(count) * sizeof read[0]);
  return true;
}

// Field by field through the single-field routines: the rows that the fast paths leave, and the first field that
// cannot be read.
RowResult read_integer_row_by_field(std::string_view line, int width, int count, std::int16_t* values) {
  for (int j = 0; j < count; ++j) {
    std::int32_t value = 0;
    const FieldStatus status = read_integer_field(field_columns(line, j * width + 1, width), value);
    if (status != FieldStatus::OK) return {j, status};
    values[j] = static_cast<std::int16_t>(value);
  }
  return {count, FieldStatus::OK};
}

RowResult read_real_row_by_field(std::string_view line, int width, int decimals, int count, float* values) {
  for (int j = 0; j < count; ++j) {
    const FieldStatus status = read_real_field(field_columns(line, j * width + 1, width), decimals, values[j]);
    if (status != FieldStatus::OK) return {j, status};
  }
  return {count, FieldStatus::OK};
}

RowResult read_hex_digit_row_by_field(std::string_view line, int count, std::int16_t* values) {
  for (int j = 0; j < count; ++j) {
    const FieldStatus status = read_hex_digit_field(field_columns(line, j + 1, 1), values[j]);
    if (status != FieldStatus::OK) return {j, status};
  }
  return {count, FieldStatus::OK};
}

// The real descriptors of the record layouts, each with a fast path of its own.
struct RealRowPath {
  int width;
  int decimals;
  bool (*read)(std::string_view line, int count, float* values);
};

constexpr RealRowPath REAL_ROW_PATHS[] = {
    {6, 3, read_real_row_fast<6, 3>},
    {7, 3, read_real_row_fast<7, 3>},
    {8, 3, read_real_row_fast<8, 3>},
    {9, 4, read_real_row_fast<9, 4>},
};

}  // namespace

// The widths of the record layouts have fast paths; any other width reads field by field.
RowResult read_integer_row(std::string_view line, int width, int count, std::int16_t* values) noexcept {
  bool read = false;
  switch (width) {
    case 1:
      read = read_integer_row_fast<1>(line, count, values);
      break;
    case 2:
      read = read_integer_row_fast<2>(line, count, values);
      break;
    case 3:
      read = read_integer_row_fast<3>(line, count, values);
      break;
    default:
      break;
  }
  if (read) return {count, FieldStatus::OK};
  return read_integer_row_by_field(line, width, count, values);
}

RowResult read_real_row(std::string_view line, int width, int decimals, int count, float* values) noexcept {
  for (const RealRowPath& path : REAL_ROW_PATHS) {
    if (path.width != width || path.decimals != decimals) continue;
    if (path.read(line, count, values)) return {count, FieldStatus::OK};
    break;
  }
  return read_real_row_by_field(line, width, decimals, count, values);
}

RowResult read_hex_digit_row(std::string_view line, int count, std::int16_t* values) noexcept {
  if (read_hex_digit_row_fast(line, count, values)) return {count, FieldStatus::OK};
  return read_hex_digit_row_by_field(line, count, values);
}

}  // namespace ionomonth
