#include "fields/input_rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "fields/powers_of_ten.h"
#include "fields/row_columns.h"

namespace ionomonth {
namespace {

constexpr int ROW_COLUMNS = 120;

// A row's columns copied so that its fields' columns can be read by their place: the columns of the row's fields,
// then blanks, which is how a field cut by the end of the line reads.
class RowColumns {
 public:
  RowColumns(std::string_view line, int row_columns) {
    const std::size_t kept = std::min(line.size(), static_cast<std::size_t>(row_columns));
    // Copies of fixed size, which the compiler writes out in place, wherever it can.
    if (kept == ROW_COLUMNS) {
      std::memcpy(text_, line.data(), ROW_COLUMNS);
    } else {
      std::memset(text_, ' ', ROW_COLUMNS);
      std::memcpy(text_, line.data(), kept);
    }
  }

  // Column `i`, counted from 0.
  [[nodiscard]] std::uint8_t column(int i) const { return text_[i]; }

 private:
  std::uint8_t text_[ROW_COLUMNS];
};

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

// The rules of the rows, on the bits of row_columns.h. A row's fields are split over two words of 64 bits, each of
// whole fields from its bit 0: the fields that end in the first 64 columns, and the rest. So every rule of a field
// works on all the fields of a word at once, with additions and subtractions whose carries stay in each field.
template <int WIDTH>
struct FieldWords {
  static constexpr int FIRST_FIELDS = 64 / WIDTH;   // the fields of the first word
  static constexpr int CUT = FIRST_FIELDS * WIDTH;  // the columns of the first word

  [[nodiscard]] static std::uint64_t first(ColumnBits bits) {
    if constexpr (CUT == 64) {
      return bits.low;
    } else {
      return bits.low & ((std::uint64_t{1} << CUT) - 1);
    }
  }
  [[nodiscard]] static std::uint64_t second(ColumnBits bits) {
    if constexpr (CUT == 64) {
      return bits.high;
    } else {
      return (bits.low >> CUT) | (bits.high << (64 - CUT));
    }
  }

  // The first and the last column of each field of the word.
  static constexpr std::uint64_t STARTS = [] {
    std::uint64_t starts = 0;
    for (int i = 0; i < CUT; i += WIDTH) starts |= std::uint64_t{1} << i;
    return starts;
  }();
  static constexpr std::uint64_t ENDS = STARTS << (WIDTH - 1);

  // The first column of `x` in each field, or the field's last column where `x` has none. Subtracting a field's first
  // column borrows up to its lowest column that is set, and no further, since the last column is set in every field.
  [[nodiscard]] static std::uint64_t first_or_end(std::uint64_t x) {
    const std::uint64_t guarded = x | ENDS;
    return guarded & ~(guarded - STARTS);
  }
  // The last column of each field in which `x` has a column. Adding the other columns of each field to its other
  // columns of `x` carries into the last one when any is set, and no further.
  [[nodiscard]] static std::uint64_t any_in_field(std::uint64_t x) {
    constexpr std::uint64_t OTHERS = ENDS - STARTS;  // every column of each field but its last
    return (((x & OTHERS) + OTHERS) | x) & ENDS;
  }
  // The columns of each field after its first column of `x` (none in a field without one).
  [[nodiscard]] static std::uint64_t after_first(std::uint64_t x) {
    const std::uint64_t first = first_or_end(x);
    return ((ENDS - first) | ENDS) & ~first;
  }
};

// The fields a row may hold for the row routines to take them without the single-field routines: blanks anywhere,
// and otherwise a sign, if any, before everything else; in an integer field digits after it, at least one when
// there is a sign; in a real field digits and at most one point, or nothing at all after the sign. Every such field
// is one that the single-field routines read, so a row without other fields is a row without an error. A field of
// another shape (an exponent, a bad character, a sign or point out of place) "misfits": it is read by the
// single-field routine, which decides.
//
// Returns the columns that misfit in one word of whole fields (FieldWords), given the columns of each class there.
template <int WIDTH, bool REALS>
std::uint64_t misfits(std::uint64_t nonblank, std::uint64_t sign, std::uint64_t point, std::uint64_t bad) {
  using Words = FieldWords<WIDTH>;
  const std::uint64_t first = Words::first_or_end(nonblank) & nonblank;
  std::uint64_t misfit = bad | (sign & ~first);  // a sign after the field's first nonblank column
  if constexpr (REALS) {
    misfit |= point & ~Words::first_or_end(point);  // a second point
  } else {
    // A sign with nothing after it: a field with a sign and no other nonblank column, marked in its last column.
    misfit |= Words::any_in_field(sign) & ~Words::any_in_field(nonblank & ~first);
  }
  return misfit;
}

// Bits of a row in its two words of whole fields (FieldWords).
using RowWords = std::array<std::uint64_t, 2>;

// The classes of the columns of a row of `count` fields WIDTH wide on `line`.
template <int WIDTH, bool REALS, RowLanes LANES>
ColumnClasses row_classes(std::string_view line, int count) {
  return classify_columns_with<REALS, LANES>(line.data(), std::min(static_cast<int>(line.size()), count * WIDTH));
}

// The point's column of every field of a full row of reals WIDTH wide with DECIMALS decimals.
template <int WIDTH, int DECIMALS>
constexpr ColumnBits DESCRIPTOR_POINTS = [] {
  ColumnBits points;
  for (int column = WIDTH - DECIMALS - 1; column < ROW_COLUMNS; column += WIDTH) {
    (column < 64 ? points.low : points.high) |= std::uint64_t{1} << (column % 64);
  }
  return points;
}();

// Whether a row's classes show at once that no field misfits, as in nearly every row that stations write: no sign, no
// bad character and no point but in `points_in_place` (DESCRIPTOR_POINTS, so at most one a field; none for integers,
// whose points are bad characters). False says nothing: the rules of misfits decide.
bool plainly_fits(const ColumnClasses& classes, ColumnBits points_in_place = {}) {
  const std::uint64_t others = classes.sign.low | classes.sign.high | classes.bad.low | classes.bad.high |
                               (classes.point.low & ~points_in_place.low) |
                               (classes.point.high & ~points_in_place.high);
  return others == 0;
}

// The misfits of a row's two words, from the classes of its columns, and its points; with BLANKS_INSIDE_MISFIT, a
// field with a blank after its first nonblank column misfits too, for the routines that read digits by their columns.
template <int WIDTH, bool REALS, bool BLANKS_INSIDE_MISFIT>
RowWords row_misfits(const ColumnClasses& classes, RowWords* points = nullptr) {
  using Words = FieldWords<WIDTH>;
  RowWords words{};
  for (std::size_t w = 0; w < 2; ++w) {
    const auto word = [&](ColumnBits bits) { return w == 0 ? Words::first(bits) : Words::second(bits); };
    const std::uint64_t nonblank = word(classes.nonblank), point = word(classes.point);
    words[w] = misfits<WIDTH, REALS>(nonblank, word(classes.sign), point, word(classes.bad));
    if constexpr (BLANKS_INSIDE_MISFIT) words[w] |= ~nonblank & Words::after_first(nonblank);
    if (points != nullptr) (*points)[w] = point;
  }
  return words;
}

// The bits of field j of a row (counted from 0), bit k for its column k.
template <int WIDTH>
std::uint64_t field_bits(const RowWords& words, int j) {
  using Words = FieldWords<WIDTH>;
  constexpr std::uint64_t FIELD = (std::uint64_t{1} << WIDTH) - 1;
  const bool second = j >= Words::FIRST_FIELDS;
  const int k = second ? j - Words::FIRST_FIELDS : j;
  return (words[second ? 1 : 0] >> (k * WIDTH)) & FIELD;
}

// Whether field j of a row misfits.
template <int WIDTH>
bool field_misfits(const RowWords& words, int j) {
  return field_bits<WIDTH>(words, j) != 0;
}

// The verdict on a row whose misfits are known: the fields that misfit are read, in order, by `read_field(j)`, which
// returns the single-field routine's status; the others have the shape, so they can be read.
template <int WIDTH, typename ReadField>
RowResult settle_misfits(const RowWords& words, int count, ReadField read_field) {
  for (std::size_t w = 0; w < 2; ++w) {
    const int first_field = w == 0 ? 0 : FieldWords<WIDTH>::FIRST_FIELDS;
    for (std::uint64_t misfit = words[w]; misfit != 0;) {
      const int k = std::countr_zero(misfit) / WIDTH;
      if (const FieldStatus status = read_field(first_field + k); status != FieldStatus::OK) {
        return {first_field + k, status};
      }
      const int past = (k + 1) * WIDTH;
      misfit = past >= 64 ? 0 : misfit & (~std::uint64_t{0} << past);
    }
  }
  return {count, FieldStatus::OK};
}

template <int WIDTH, RowLanes LANES>
RowResult check_integer_row_fast(std::string_view line, int count) {
  const ColumnClasses classes = row_classes<WIDTH, false, LANES>(line, count);
  if (plainly_fits(classes)) return {count, FieldStatus::OK};
  const RowWords words = row_misfits<WIDTH, false, false>(classes);
  if ((words[0] | words[1]) == 0) return {count, FieldStatus::OK};
  return settle_misfits<WIDTH>(words, count, [&](int j) {
    std::int32_t value = 0;
    return read_integer_field(field_columns(line, j * WIDTH + 1, WIDTH), value);
  });
}

// The powers of ten of the columns of an integer field, the last column's first.
constexpr int COLUMN_WEIGHTS[] = {1, 10, 100, 1000};

// Integer fields: those of the shape above without a blank among their digits read by their columns, blanks and
// the sign as leading zeros, and a minus sign negates; any other field is read by the single-field routine. On
// failure values[fields_read ..] are left alone.
template <int WIDTH, RowLanes LANES>
RowResult read_integer_row_fast(std::string_view line, int count, std::int16_t* values) {
  const RowWords words = row_misfits<WIDTH, false, true>(row_classes<WIDTH, false, LANES>(line, count));
  const RowColumns row(line, count * WIDTH);
  const bool all_fit = (words[0] | words[1]) == 0;
  std::int16_t read[MAX_ROW_FIELDS];
  RowResult result{count, FieldStatus::OK};
  for (int j = 0; j < count; ++j) {
    if (!all_fit && field_misfits<WIDTH>(words, j)) {
      std::int32_t value = 0;
      const FieldStatus status = read_integer_field(field_columns(line, j * WIDTH + 1, WIDTH), value);
      if (status != FieldStatus::OK) {
        result = {j, status};
        break;
      }
      read[j] = static_cast<std::int16_t>(value);
      continue;
    }
    // Without branches: which columns hold digits differs from field to field.
    int value = 0;
    bool negative = false;
    for (int k = 0; k < WIDTH; ++k) {
      const std::uint8_t c = row.column(j * WIDTH + k);
      const auto digit = static_cast<unsigned>(c - '0');
      value += static_cast<int>(digit < 10 ? digit : 0) * COLUMN_WEIGHTS[WIDTH - 1 - k];
      negative |= c == '-';
    }
    read[j] = static_cast<std::int16_t>(negative ? -value : value);
  }
  copy_values<ROW_COLUMNS / WIDTH>(values, read, result.fields_read);
  return result;
}

template <int WIDTH, int DECIMALS, RowLanes LANES>
RowResult check_real_row_fast(std::string_view line, int count) {
  const ColumnClasses classes = row_classes<WIDTH, true, LANES>(line, count);
  if (plainly_fits(classes, DESCRIPTOR_POINTS<WIDTH, DECIMALS>)) return {count, FieldStatus::OK};
  const RowWords words = row_misfits<WIDTH, true, false>(classes);
  if ((words[0] | words[1]) == 0) return {count, FieldStatus::OK};
  return settle_misfits<WIDTH>(words, count, [&](int j) {
    float value = 0.0f;
    return read_real_field(field_columns(line, j * WIDTH + 1, WIDTH), DECIMALS, value);
  });
}

// The weights of the columns of a real field WIDTH wide whose point stands in column `p` (counted from 0), or which
// has none (p = WIDTH): the power of ten that each digit's column gives it in the integer of the field's digits,
// and 0 in the point's column; and the power of ten that scales that integer to the field's value.
template <int WIDTH, int DECIMALS>
struct PointWeights {
  static constexpr std::size_t POSITIONS = std::size_t{WIDTH} + 1;
  static constexpr auto WEIGHTS = [] {
    std::array<std::array<std::uint64_t, std::size_t{WIDTH}>, POSITIONS> weights{};
    for (std::size_t p = 0; p < POSITIONS; ++p) {
      std::uint64_t power = 1;
      for (std::size_t k = WIDTH; k-- > 0;) {
        if (k == p) continue;
        weights[p][k] = power;
        power *= 10;
      }
    }
    return weights;
  }();
  static constexpr auto EXPONENTS = [] {
    std::array<int, POSITIONS> exponents{};
    for (std::size_t p = 0; p < POSITIONS; ++p) exponents[p] = p == WIDTH ? -DECIMALS : static_cast<int>(p) + 1 - WIDTH;
    return exponents;
  }();
};

// A real field of the shape above without a blank among its characters, its point in column `point` or none
// (point = WIDTH): its columns read by their weights for that point, blanks and the sign as leading zeros, and the
// integer of its digits scaled by 10 to minus the number of digits after its point, or minus DECIMALS without a
// point, as the single-field routine reads it (scale_exactly rounds the same way). Without branches, since where
// the digits stand differs from field to field. False for a field whose digits make too large an integer for one
// rounding.
template <int WIDTH, int DECIMALS>
bool read_real_by_columns(const RowColumns& row, int j, std::size_t point, float& value) {
  using Weights = PointWeights<WIDTH, DECIMALS>;
  std::uint64_t digits = 0;
  bool negative = false;
  int column = j * WIDTH;
  for (const std::uint64_t weight : Weights::WEIGHTS[point]) {
    const std::uint8_t c = row.column(column++);
    const auto digit = static_cast<unsigned>(c - '0');
    digits += (digit < 10 ? digit : 0) * weight;
    negative |= c == '-';
  }
  float magnitude = 0.0f;
  if (digits != 0 && !scale_exactly(digits, Weights::EXPONENTS[point], magnitude)) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

// read_real_by_columns, its weights fixed where the point stands where the descriptor puts it, as in most fields
// (so that the compiler writes the weights into the code), and taken from the table elsewhere.
template <int WIDTH, int DECIMALS>
bool read_real_of_shape(const RowColumns& row, int j, std::size_t point, float& value) {
  constexpr std::size_t POINT_COLUMN = WIDTH - DECIMALS - 1;
  if (point == POINT_COLUMN) return read_real_by_columns<WIDTH, DECIMALS>(row, j, POINT_COLUMN, value);
  return read_real_by_columns<WIDTH, DECIMALS>(row, j, point, value);
}

// Real fields: those of the shape above without a blank among their characters read by read_real_of_shape, any
// other field by the single-field routine. On failure values[fields_read ..] are left alone.
template <int WIDTH, int DECIMALS, RowLanes LANES>
RowResult read_real_row_fast(std::string_view line, int count, float* values) {
  static_assert(DECIMALS >= 0 && DECIMALS < WIDTH);
  RowWords points{};
  const RowWords words = row_misfits<WIDTH, true, true>(row_classes<WIDTH, true, LANES>(line, count), &points);
  const bool all_fit = (words[0] | words[1]) == 0;
  const RowColumns row(line, count * WIDTH);
  float read[MAX_ROW_FIELDS];
  RowResult result{count, FieldStatus::OK};
  for (int j = 0; j < count; ++j) {
    // A field that fits has at most one point.
    const std::uint64_t point = field_bits<WIDTH>(points, j);
    const auto point_column = static_cast<std::size_t>(point != 0 ? std::countr_zero(point) : WIDTH);
    if ((all_fit || !field_misfits<WIDTH>(words, j)) &&
        read_real_of_shape<WIDTH, DECIMALS>(row, j, point_column, read[j])) {
      continue;
    }
    const FieldStatus status = read_real_field(field_columns(line, j * WIDTH + 1, WIDTH), DECIMALS, read[j]);
    if (status != FieldStatus::OK) {
      result = {j, status};
      break;
    }
  }
  copy_values<ROW_COLUMNS / WIDTH>(values, read, result.fields_read);
  return result;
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
  const char* digits = line.data();
  for (int j = 0; j < count; ++j) {
    const unsigned value = HEX_VALUES[static_cast<unsigned char>(digits[j])];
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

// The routines of rows with the lanes fixed, each a struct with `run<LANES>`, so that one function compiled for the
// lanes (with_lanes_in_use) takes in the sorting of the columns and every rule after it. The widths and the real
// descriptors of the record layouts have paths of their own; any other reads field by field.
struct ReadIntegerRow {
  template <RowLanes LANES>
  static RowResult run(std::string_view line, int width, int count, std::int16_t* values) {
    switch (width) {
      case 1:
        return read_integer_row_fast<1, LANES>(line, count, values);
      case 2:
        return read_integer_row_fast<2, LANES>(line, count, values);
      case 3:
        return read_integer_row_fast<3, LANES>(line, count, values);
      default:
        return read_integer_row_by_field(line, width, count, values);
    }
  }
};

struct CheckIntegerRow {
  template <RowLanes LANES>
  static RowResult run(std::string_view line, int width, int count) {
    switch (width) {
      case 1:
        return check_integer_row_fast<1, LANES>(line, count);
      case 2:
        return check_integer_row_fast<2, LANES>(line, count);
      case 3:
        return check_integer_row_fast<3, LANES>(line, count);
      default: {
        std::int16_t scratch[MAX_ROW_FIELDS];
        return read_integer_row_by_field(line, width, count, scratch);
      }
    }
  }
};

// The real descriptors of the record layouts: F6.3, F7.3, F8.3 and E9.4E1, and the F11.6 and F20.12 of SAO 4 groups
// that nothing keeps, which are only checked.
constexpr bool is_real_row(int width, int decimals, int row_width, int row_decimals) {
  return width == row_width && decimals == row_decimals;
}

struct ReadRealRow {
  template <RowLanes LANES>
  static RowResult run(std::string_view line, int width, int decimals, int count, float* values) {
    if (is_real_row(width, decimals, 6, 3)) return read_real_row_fast<6, 3, LANES>(line, count, values);
    if (is_real_row(width, decimals, 7, 3)) return read_real_row_fast<7, 3, LANES>(line, count, values);
    if (is_real_row(width, decimals, 8, 3)) return read_real_row_fast<8, 3, LANES>(line, count, values);
    if (is_real_row(width, decimals, 9, 4)) return read_real_row_fast<9, 4, LANES>(line, count, values);
    return read_real_row_by_field(line, width, decimals, count, values);
  }
};

struct CheckRealRow {
  template <RowLanes LANES>
  static RowResult run(std::string_view line, int width, int decimals, int count) {
    if (is_real_row(width, decimals, 6, 3)) return check_real_row_fast<6, 3, LANES>(line, count);
    if (is_real_row(width, decimals, 7, 3)) return check_real_row_fast<7, 3, LANES>(line, count);
    if (is_real_row(width, decimals, 8, 3)) return check_real_row_fast<8, 3, LANES>(line, count);
    if (is_real_row(width, decimals, 9, 4)) return check_real_row_fast<9, 4, LANES>(line, count);
    if (is_real_row(width, decimals, 11, 6)) return check_real_row_fast<11, 6, LANES>(line, count);
    if (is_real_row(width, decimals, 20, 12)) return check_real_row_fast<20, 12, LANES>(line, count);
    float scratch[MAX_ROW_FIELDS];
    return read_real_row_by_field(line, width, decimals, count, scratch);
  }
};

// `Routine` compiled for the wider lanes, everything it calls here inlined (flatten), the sorting included.
template <typename Routine, typename... Args>
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION RowResult run_with_avx2(Args... args) {
  return Routine::template run<RowLanes::AVX2>(args...);
}

template <typename Routine, typename... Args>
[[gnu::flatten]] IONOMONTH_AVX512_FUNCTION RowResult run_with_avx512(Args... args) {
  return Routine::template run<RowLanes::AVX512>(args...);
}

// `Routine` with the lanes in use: one test of a predictable branch a row.
template <typename Routine, typename... Args>
RowResult with_lanes_in_use(Args... args) {
  switch (row_lanes_in_use) {
    case RowLanes::AVX512:
      return run_with_avx512<Routine>(args...);
    case RowLanes::AVX2:
      return run_with_avx2<Routine>(args...);
    case RowLanes::BASELINE:
      break;
  }
  return Routine::template run<RowLanes::BASELINE>(args...);
}

}  // namespace

RowResult read_integer_row(std::string_view line, int width, int count, std::int16_t* values) noexcept {
  return with_lanes_in_use<ReadIntegerRow>(line, width, count, values);
}

RowResult read_real_row(std::string_view line, int width, int decimals, int count, float* values) noexcept {
  return with_lanes_in_use<ReadRealRow>(line, width, decimals, count, values);
}

RowResult check_integer_row(std::string_view line, int width, int count) noexcept {
  return with_lanes_in_use<CheckIntegerRow>(line, width, count);
}

RowResult check_real_row(std::string_view line, int width, int decimals, int count) noexcept {
  return with_lanes_in_use<CheckRealRow>(line, width, decimals, count);
}

RowResult read_hex_digit_row(std::string_view line, int count, std::int16_t* values) noexcept {
  if (read_hex_digit_row_fast(line, count, values)) return {count, FieldStatus::OK};
  return read_hex_digit_row_by_field(line, count, values);
}

}  // namespace ionomonth
