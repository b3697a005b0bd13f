#include "fields/input_rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "fields/field_words.h"
#include "fields/powers_of_ten.h"
#include "fields/row_columns.h"

namespace ionomonth {
namespace {

// A row's columns copied so that its fields' columns can be read by their place: the columns of the row's fields,
// then blanks, which is how a field cut by the end of the line reads.
class RowColumns {
 public:
  RowColumns(std::string_view line, int row_columns) {
    const std::size_t kept = std::min(line.size(), static_cast<std::size_t>(row_columns));
    // Copies of fixed size, which the compiler writes out in place, wherever it can.
    if (kept == LINE_COLUMNS) {
      std::memcpy(text_, line.data(), LINE_COLUMNS);
    } else {
      std::memset(text_, ' ', LINE_COLUMNS);
      std::memcpy(text_, line.data(), kept);
    }
  }

  // Column `i`, counted from 0.
  [[nodiscard]] std::uint8_t column(int i) const { return text_[i]; }

 private:
  std::uint8_t text_[LINE_COLUMNS];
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

// The classes of the columns of a row of `count` fields WIDTH wide on `line`.
template <int WIDTH, bool REALS, VectorTier TIER>
ColumnClasses row_classes(std::string_view line, int count) {
  return classify_columns<REALS, TIER>(line, count * WIDTH);
}

// The verdict on a row whose irregular fields are known: they are read, in order, by `read_field(j)`, which returns
// the single-field routine's status; the others have the shape, so they can be read.
template <int WIDTH, typename ReadField>
RowResult settle_irregular_fields(const RowWords& words, int count, ReadField read_field) {
  for (std::size_t w = 0; w < 2; ++w) {
    const int first_field = w == 0 ? 0 : FieldWords<WIDTH>::FIRST_FIELDS;
    for (std::uint64_t irregular = words[w]; irregular != 0;) {
      const int k = std::countr_zero(irregular) / WIDTH;
      if (const FieldStatus status = read_field(first_field + k); status != FieldStatus::OK) {
        return {first_field + k, status};
      }
      const int past = (k + 1) * WIDTH;
      irregular = past >= 64 ? 0 : irregular & (~std::uint64_t{0} << past);
    }
  }
  return {count, FieldStatus::OK};
}

template <int WIDTH, VectorTier TIER>
RowResult check_integer_row_fast(std::string_view line, int count) {
  const ColumnClasses classes = row_classes<WIDTH, false, TIER>(line, count);
  if (is_plain_row(classes)) return {count, FieldStatus::OK};
  const RowWords words = irregular_fields<WIDTH, false, false>(classes);
  if ((words[0] | words[1]) == 0) return {count, FieldStatus::OK};
  return settle_irregular_fields<WIDTH>(words, count, [&](int j) {
    std::int32_t value = 0;
    return read_integer_field(field_columns(line, j * WIDTH + 1, WIDTH), value);
  });
}

// The powers of ten of the columns of an integer field, the last column's first.
constexpr int COLUMN_WEIGHTS[] = {1, 10, 100, 1000};

// Integer fields: those of the shape above without a blank among their digits read by their columns, blanks and
// the sign as leading zeros, and a minus sign negates; any other field is read by the single-field routine. On
// failure values[fields_read ..] are left alone.
template <int WIDTH, VectorTier TIER>
RowResult read_integer_row_fast(std::string_view line, int count, std::int16_t* values) {
  const RowWords words = irregular_fields<WIDTH, false, true>(row_classes<WIDTH, false, TIER>(line, count));
  const RowColumns row(line, count * WIDTH);
  const bool all_fit = (words[0] | words[1]) == 0;
  std::int16_t read[MAX_ROW_FIELDS];
  RowResult result{count, FieldStatus::OK};
  for (int j = 0; j < count; ++j) {
    if (!all_fit && is_irregular<WIDTH>(words, j)) {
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
  copy_values<LINE_COLUMNS / WIDTH>(values, read, result.fields_read);
  return result;
}

template <int WIDTH, int DECIMALS, VectorTier TIER>
RowResult check_real_row_fast(std::string_view line, int count) {
  const ColumnClasses classes = row_classes<WIDTH, true, TIER>(line, count);
  if (is_plain_row(classes, DESCRIPTOR_POINTS<WIDTH, DECIMALS>)) return {count, FieldStatus::OK};
  const RowWords words = irregular_fields<WIDTH, true, false>(classes);
  if ((words[0] | words[1]) == 0) return {count, FieldStatus::OK};
  return settle_irregular_fields<WIDTH>(words, count, [&](int j) {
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
// point, as the single-field routine reads it (scale_exactly rounds the same way; a sign alone reads +0.0). Without
// branches, since where the digits stand differs from field to field. False for a field whose digits make too large an
// integer for one rounding.
template <int WIDTH, int DECIMALS>
bool read_real_by_columns(const RowColumns& row, int j, std::size_t point, float& value) {
  using Weights = PointWeights<WIDTH, DECIMALS>;
  std::uint64_t digits = 0;
  bool negative = false, any_digit = false;
  int column = j * WIDTH;
  for (const std::uint64_t weight : Weights::WEIGHTS[point]) {
    const std::uint8_t c = row.column(column++);
    const auto digit = static_cast<unsigned>(c - '0');
    digits += (digit < 10 ? digit : 0) * weight;
    negative |= c == '-';
    any_digit |= digit < 10;
  }
  float magnitude = 0.0f;
  if (digits != 0 && !scale_exactly(digits, Weights::EXPONENTS[point], magnitude)) return false;
  // A sign alone, with neither a digit nor a point, reads +0.0.
  value = negative && (any_digit || point != WIDTH) ? -magnitude : magnitude;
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
template <int WIDTH, int DECIMALS, VectorTier TIER>
RowResult read_real_row_fast(std::string_view line, int count, float* values) {
  static_assert(DECIMALS >= 0 && DECIMALS < WIDTH);
  RowWords points{};
  const RowWords words = irregular_fields<WIDTH, true, true>(row_classes<WIDTH, true, TIER>(line, count), &points);
  const bool all_fit = (words[0] | words[1]) == 0;
  const RowColumns row(line, count * WIDTH);
  float read[MAX_ROW_FIELDS];
  RowResult result{count, FieldStatus::OK};
  for (int j = 0; j < count; ++j) {
    // A field that fits has at most one point.
    const std::uint64_t point = field_bits<WIDTH>(points, j);
    const auto point_column = static_cast<std::size_t>(point != 0 ? std::countr_zero(point) : WIDTH);
    if ((all_fit || !is_irregular<WIDTH>(words, j)) &&
        read_real_of_shape<WIDTH, DECIMALS>(row, j, point_column, read[j])) {
      continue;
    }
    const FieldStatus status = read_real_field(field_columns(line, j * WIDTH + 1, WIDTH), DECIMALS, read[j]);
    if (status != FieldStatus::OK) {
      result = {j, status};
      break;
    }
  }
  copy_values<LINE_COLUMNS / WIDTH>(values, read, result.fields_read);
  return result;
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

// The routines of rows for one tier of vector instructions, each a struct with `run<TIER>`, so that one function
// compiled for the tier takes in the sorting of the columns and every rule after it. The widths and the real
// descriptors of the record layouts have paths of their own; any other reads field by field.
struct ReadIntegerRow {
  template <VectorTier TIER>
  static RowResult run(std::string_view line, int width, int count, std::int16_t* values) {
    switch (width) {
      case 1:
        return read_integer_row_fast<1, TIER>(line, count, values);
      case 2:
        return read_integer_row_fast<2, TIER>(line, count, values);
      case 3:
        return read_integer_row_fast<3, TIER>(line, count, values);
      default:
        return read_integer_row_by_field(line, width, count, values);
    }
  }
};

struct CheckIntegerRow {
  template <VectorTier TIER>
  static RowResult run(std::string_view line, int width, int count) {
    switch (width) {
      case 1:
        return check_integer_row_fast<1, TIER>(line, count);
      case 2:
        return check_integer_row_fast<2, TIER>(line, count);
      case 3:
        return check_integer_row_fast<3, TIER>(line, count);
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
  template <VectorTier TIER>
  static RowResult run(std::string_view line, int width, int decimals, int count, float* values) {
    if (is_real_row(width, decimals, 6, 3)) return read_real_row_fast<6, 3, TIER>(line, count, values);
    if (is_real_row(width, decimals, 7, 3)) return read_real_row_fast<7, 3, TIER>(line, count, values);
    if (is_real_row(width, decimals, 8, 3)) return read_real_row_fast<8, 3, TIER>(line, count, values);
    if (is_real_row(width, decimals, 9, 4)) return read_real_row_fast<9, 4, TIER>(line, count, values);
    return read_real_row_by_field(line, width, decimals, count, values);
  }
};

struct CheckRealRow {
  template <VectorTier TIER>
  static RowResult run(std::string_view line, int width, int decimals, int count) {
    if (is_real_row(width, decimals, 6, 3)) return check_real_row_fast<6, 3, TIER>(line, count);
    if (is_real_row(width, decimals, 7, 3)) return check_real_row_fast<7, 3, TIER>(line, count);
    if (is_real_row(width, decimals, 8, 3)) return check_real_row_fast<8, 3, TIER>(line, count);
    if (is_real_row(width, decimals, 9, 4)) return check_real_row_fast<9, 4, TIER>(line, count);
    if (is_real_row(width, decimals, 11, 6)) return check_real_row_fast<11, 6, TIER>(line, count);
    if (is_real_row(width, decimals, 20, 12)) return check_real_row_fast<20, 12, TIER>(line, count);
    float scratch[MAX_ROW_FIELDS];
    return read_real_row_by_field(line, width, decimals, count, scratch);
  }
};

// `Routine` with the baseline's columns; with AVX2's, compiled for it, everything it calls here inlined (flatten), the
// sorting included.
template <typename Routine, typename... Args>
RowResult run_baseline(Args... args) noexcept {
  return Routine::template run<VectorTier::BASELINE>(args...);
}

template <typename Routine, typename... Args>
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION RowResult run_avx2(Args... args) noexcept {
  return Routine::template run<VectorTier::AVX2>(args...);
}

template <VectorTier TIER>
constexpr RowRoutines ROUTINES_OF = [] {
  if constexpr (TIER == VectorTier::AVX2) {
    return RowRoutines{run_avx2<ReadIntegerRow, std::string_view, int, int, std::int16_t*>,
                       run_avx2<ReadRealRow, std::string_view, int, int, int, float*>,
                       run_avx2<CheckIntegerRow, std::string_view, int, int>,
                       run_avx2<CheckRealRow, std::string_view, int, int, int>};
  } else {
    return RowRoutines{run_baseline<ReadIntegerRow, std::string_view, int, int, std::int16_t*>,
                       run_baseline<ReadRealRow, std::string_view, int, int, int, float*>,
                       run_baseline<CheckIntegerRow, std::string_view, int, int>,
                       run_baseline<CheckRealRow, std::string_view, int, int, int>};
  }
}();

}  // namespace

const RowRoutines BASELINE_ROW_ROUTINES = ROUTINES_OF<VectorTier::BASELINE>;
const RowRoutines AVX2_ROW_ROUTINES = ROUTINES_OF<VectorTier::AVX2>;

namespace {

// The routines that the reader uses: the widest tier that the processor has, chosen once as the program starts.
const RowRoutines& ROW_ROUTINES = processor_has_avx2() ? AVX2_ROW_ROUTINES : BASELINE_ROW_ROUTINES;

}  // namespace

RowResult read_integer_row(std::string_view line, int width, int count, std::int16_t* values) noexcept {
  return ROW_ROUTINES.read_integer(line, width, count, values);
}

RowResult read_real_row(std::string_view line, int width, int decimals, int count, float* values) noexcept {
  return ROW_ROUTINES.read_real(line, width, decimals, count, values);
}

RowResult check_integer_row(std::string_view line, int width, int count) noexcept {
  return ROW_ROUTINES.check_integer(line, width, count);
}

RowResult check_real_row(std::string_view line, int width, int decimals, int count) noexcept {
  return ROW_ROUTINES.check_real(line, width, decimals, count);
}

}  // namespace ionomonth
