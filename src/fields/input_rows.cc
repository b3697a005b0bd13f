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

// Copies the first `count` values read. A row of FULL fields, the common case, is copied with a fixed size that the
// compiler writes out in place.
template <int FULL, typename Value>
void copy_values(Value* to, const Value* read, int count) {
  if (count == FULL) {
    std::memcpy(to, read, FULL * sizeof read[0]);
  } else {
    std::memcpy(to, read, static_cast<std::size_t>(count) * sizeof read[0]);
  }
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
    // Copies of fixed size, which the compiler writes out in place, wherever it can.
    if (kept == ROW_COLUMNS) {
      std::memcpy(row, line.data(), ROW_COLUMNS);
      std::memset(row + ROW_COLUMNS, ' ', COLUMNS - ROW_COLUMNS);
    } else {
      std::memset(row, ' ', COLUMNS);
      std::memcpy(row, line.data(), kept);
    }
  }

  // Columns 16 t .. 16 t + 15 of the row (counted from 0), and the columns just before them.
  [[nodiscard]] Columns vector(int t) const { return load<Columns>(text_ + VECTOR_COLUMNS * (t + 1)); }
  [[nodiscard]] Columns vector_before(int t) const { return load<Columns>(text_ + VECTOR_COLUMNS * (t + 1) - 1); }

 private:
  alignas(VECTOR_COLUMNS) std::uint8_t text_[VECTOR_COLUMNS + COLUMNS];
};

constexpr std::uint8_t ALL = 0xFF;

// Where the columns of a row of fields WIDTH wide take what. The first INTEGER_COLUMNS columns of a field take
// digits and blanks, and a blank may not follow a digit among them; then, when INTEGER_COLUMNS < WIDTH, come the point
// and digits only. A column's digit is the character less `zero` when that is below `digit_limit`: '0' and 10 for a
// digit, '.' and 1 for the point, so that one test checks both and the point reads as the digit 0.
//
// `weight` is the power of ten of each column's digit in the integer of the field's digits. For an even WIDTH,
// `pair_weight` is the same for each pair of columns read as ten times the first digit plus the second.
template <int WIDTH, int INTEGER_COLUMNS>
struct RowPattern {
  static constexpr bool HAS_POINT = INTEGER_COLUMNS < WIDTH;
  static constexpr int FIELDS = ROW_COLUMNS / WIDTH;

  std::uint8_t zero[RowBuffer::COLUMNS];
  std::uint8_t digit_limit[RowBuffer::COLUMNS];
  std::uint8_t blank_allowed[RowBuffer::COLUMNS];
  std::uint8_t no_blank_after_digit[RowBuffer::COLUMNS];
  unsigned weight[WIDTH];
  unsigned pair_weight[WIDTH / 2 + 1];  // one more, so that a field of one column has an array too

  constexpr RowPattern()
      : zero(), digit_limit(), blank_allowed(), no_blank_after_digit(), weight(), pair_weight() {
    for (int i = 0; i < RowBuffer::COLUMNS; ++i) {
      const int k = i % WIDTH;
      zero[i] = k == INTEGER_COLUMNS ? '.' : '0';
      digit_limit[i] = k == INTEGER_COLUMNS ? 1 : 10;
      blank_allowed[i] = k < INTEGER_COLUMNS ? ALL : 0;
      no_blank_after_digit[i] = k > 0 && k < INTEGER_COLUMNS ? ALL : 0;
    }
    unsigned power = 1;
    for (int k = WIDTH - 1; k >= 0; --k) {
      if (k == INTEGER_COLUMNS) continue;
      weight[k] = power;
      power *= 10;
    }
    for (int m = 0; m < WIDTH / 2; ++m) {
      pair_weight[m] = 2 * m + 1 == INTEGER_COLUMNS ? weight[2 * m] / 10 : weight[2 * m + 1];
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
// `digits`: a digit's value, 0 for a point and anything else. False when a column does not fit. Columns past the
// row's fields are blanks, which every column of an integer field takes; a point and the digits after it are looked
// for only in the row's fields.
template <int WIDTH, int INTEGER_COLUMNS>
bool fits(const RowBuffer& row, int row_columns, const RowPattern<WIDTH, INTEGER_COLUMNS>& pattern,
          std::uint8_t (&digits)[RowBuffer::COLUMNS]) {
  using Pattern = RowPattern<WIDTH, INTEGER_COLUMNS>;
  const auto last_column = static_cast<std::int8_t>(row_columns - 1);
  Columns misfits = {};
  for (int t = 0; t < RowBuffer::VECTORS; ++t) {
    const int first = VECTOR_COLUMNS * t;
    const Columns c = row.vector(t);
    const Columns blank = c == ' ';
    Columns value = c - '0';
    Columns digit = value < 10;
    Columns fitting = blank;
    if constexpr (Pattern::HAS_POINT) {
      value = c - load<Columns>(pattern.zero + first);
      digit = value < load<Columns>(pattern.digit_limit + first);
      fitting = (blank & load<Columns>(pattern.blank_allowed + first)) |
                (load<ColumnNumbers>(COLUMN_NUMBERS.data() + first) > last_column);
    }
    misfits |= ~(fitting | digit);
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

// The columns read in pairs, each pair one 16-bit lane with the tens in its low byte and the units in its high byte:
// pairs[m] is ten times the digit of column 2 m plus that of column 2 m + 1.
void column_pairs(const std::uint8_t (&digits)[RowBuffer::COLUMNS], std::uint16_t (&pairs)[RowBuffer::COLUMNS / 2]) {
  for (int first = 0; first < RowBuffer::COLUMNS; first += VECTOR_COLUMNS) {
    const ColumnPairs lanes = load<ColumnPairs>(digits + first);
    store(pairs + first / 2, (lanes & 0xFF) * 10 + (lanes >> 8));
  }
}

// The integer of field j's digits from the pairs of its columns, for an even WIDTH.
template <int WIDTH, int INTEGER_COLUMNS>
unsigned field_integer_from_pairs(const std::uint16_t (&pairs)[RowBuffer::COLUMNS / 2], int j,
                                  const RowPattern<WIDTH, INTEGER_COLUMNS>& pattern) {
  unsigned value = 0;
  for (int m = 0; m < WIDTH / 2; ++m) value += pairs[j * (WIDTH / 2) + m] * pattern.pair_weight[m];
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
    copy_values<ROW_COLUMNS>(values, read, count);
  } else if constexpr (WIDTH == 2) {
    std::uint16_t pairs[RowBuffer::COLUMNS / 2];
    column_pairs(digits, pairs);
    std::int16_t read[RowBuffer::COLUMNS / 2];
    std::memcpy(read, pairs, sizeof read);
    copy_values<ROW_COLUMNS / 2>(values, read, count);
  } else {
    static_assert(WIDTH == 3);
    // Two fields span three pairs of columns: the first is its pair and a digit, the second a digit and its pair.
    std::uint16_t pairs[RowBuffer::COLUMNS / 2];
    column_pairs(digits, pairs);
    std::int16_t read[ROW_COLUMNS / 3];
    for (int q = 0; q < ROW_COLUMNS / 6; ++q) {
      read[2 * q] = static_cast<std::int16_t>(pairs[3 * q] * 10 + digits[6 * q + 2]);
      read[2 * q + 1] = static_cast<std::int16_t>(digits[6 * q + 3] * 100 + pairs[3 * q + 2]);
    }
    copy_values<ROW_COLUMNS / 3>(values, read, count);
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
  // With no decimals the point could close a pair of columns whose first digit counts one, not ten or more.
  static_assert(DECIMALS > 0 && DECIMALS < 9 && WIDTH - DECIMALS - 1 >= 0);
  using Pattern = RowPattern<WIDTH, WIDTH - DECIMALS - 1>;
  static constexpr Pattern PATTERN;
  const RowBuffer row(line, count * WIDTH);
  std::uint8_t digits[RowBuffer::COLUMNS];
  if (!fits(row, count * WIDTH, PATTERN, digits)) return false;
  constexpr int VECTOR_FIELDS = 4;
  constexpr int ROUNDED_FIELDS = (Pattern::FIELDS + VECTOR_FIELDS - 1) / VECTOR_FIELDS * VECTOR_FIELDS;
  std::int32_t integers[ROUNDED_FIELDS] = {};
  if constexpr (WIDTH % 2 == 0) {
    std::uint16_t pairs[RowBuffer::COLUMNS / 2];
    column_pairs(digits, pairs);
    for (int j = 0; j < count; ++j) integers[j] = static_cast<std::int32_t>(field_integer_from_pairs(pairs, j, PATTERN));
  } else {
    for (int j = 0; j < count; ++j) integers[j] = static_cast<std::int32_t>(field_integer(digits, j, PATTERN));
  }
  if constexpr (WIDTH - 1 > 7) {
    for (int j = 0; j < count; ++j) {
      if (integers[j] > MAX_EXACT_INTEGER) return false;
    }
  }
  float read[ROUNDED_FIELDS];
  for (int j = 0; j < ROUNDED_FIELDS; j += VECTOR_FIELDS) {
    store(read + j, __builtin_convertvector(load<Integers4>(integers + j), Floats4) / POWERS_OF_TEN[DECIMALS]);
  }
  copy_values<Pattern::FIELDS>(values, read, count);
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
  copy_values<MAX_ROW_FIELDS>(values, read, count);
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
