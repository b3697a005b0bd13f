// The read and check routines of one row of fields, for one width (and number of decimals) and one tier of vector
// instructions: templates that input_rows.cc compiles once for each tier, into the routines of single rows and into
// the loops over a group's rows, which so sort the columns of every row with constants built once. Not for use outside
// the fields room.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "fields/block_columns.h"
#include "fields/field_words.h"
#include "fields/powers_of_ten.h"
#include "fields/row_columns.h"
#include "fields/row_results.h"

namespace ionomonth::row_routines {

// A row routine's result, and whether the row holds more than blanks.
struct RowVerdict {
  RowResult result;
  bool nonblank;
};

// The columns of a row as its routines read them: column i at text[i], and eight more columns readable past its last
// field's, so that eight columns from any field's first can be loaded at once.
struct Columns {
  const char* text;

  // Column `i`, counted from 0.
  [[nodiscard]] std::uint8_t column(int i) const { return static_cast<std::uint8_t>(text[i]); }
  // Columns i .. i + 7, column i in the lowest byte whatever the machine's byte order.
  [[nodiscard]] std::uint64_t eight_columns(int i) const {
    std::uint64_t columns = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&columns, text + i, sizeof columns);
    } else {
      for (int k = 0; k < 8; ++k) columns |= std::uint64_t{column(i + k)} << (8 * k);
    }
    return columns;
  }
};

// A line's columns copied for a row's routines: the columns of the row's fields, then blanks, which is how a field
// cut by the end of the line reads.
class RowColumns {
 public:
  [[nodiscard]] Columns copy(std::string_view line, int row_columns) {
    const std::size_t kept = std::min(line.size(), static_cast<std::size_t>(row_columns));
    std::memset(text_ + LINE_COLUMNS, ' ', PAST);
    // Copies of fixed size, which the compiler writes out in place, wherever it can.
    if (kept == LINE_COLUMNS) {
      std::memcpy(text_, line.data(), LINE_COLUMNS);
    } else {
      std::memset(text_, ' ', LINE_COLUMNS);
      std::memcpy(text_, line.data(), kept);
    }
    return {text_};
  }

 private:
  static constexpr std::size_t PAST = 8;
  char text_[LINE_COLUMNS + PAST];
};

// For each pattern of eight bits, the byte mask of the digits' values: 0x0F in byte k where bit k is set.
constexpr std::array<std::uint64_t, 256> DIGIT_BYTES = [] {
  std::array<std::uint64_t, 256> masks{};
  for (std::size_t bits = 0; bits < masks.size(); ++bits) {
    for (int k = 0; k < 8; ++k) {
      if ((bits >> k) & 1) masks[bits] |= std::uint64_t{0x0F} << (8 * k);
    }
  }
  return masks;
}();

// The integer of eight digits, byte k (the lowest first) holding the value 0..9 of the k-th digit from the left: the
// pairs, then the fours, then the eight combined by three multiplications.
constexpr std::uint32_t eight_digits(std::uint64_t digits) {
  digits = digits * 10 + (digits >> 8);
  digits = (((digits & 0x000000FF000000FF) * (100 + (std::uint64_t{1000000} << 32))) +
            (((digits >> 16) & 0x000000FF000000FF) * (1 + (std::uint64_t{10000} << 32)))) >>
           32;
  return static_cast<std::uint32_t>(digits);
}

// The integer of the digits of field j of `row`, WIDTH (at most 8) columns, whose digit columns `digit_columns` marks
// (bit k for its column k); the other columns, blanks or a sign before the digits, count as leading zeros. `point`,
// the column of the field's point or WIDTH for none, is left out, the digits before it moving up to meet the ones
// after. Several columns at a time: their values are masked out of one load and combined by eight_digits.
template <int WIDTH>
std::uint32_t field_digits(Columns row, int j, std::uint64_t digit_columns, int point = WIDTH) {
  static_assert(WIDTH >= 1 && WIDTH <= 8);
  if constexpr (WIDTH == 1) {
    return digit_columns != 0 ? row.column(j) & 0x0Fu : 0u;
  } else {
    // The field's columns at the top of eight bytes, its last in byte 7.
    std::uint64_t digits = (row.eight_columns(j * WIDTH) & DIGIT_BYTES[digit_columns]) << (8 * (8 - WIDTH));
    if (point < WIDTH) {
      const int byte = point + 8 - WIDTH;
      const std::uint64_t below = (std::uint64_t{1} << (8 * byte)) - 1;
      digits = ((digits & below) << 8) | (digits & ~(below | (below + 1) * 0xFF));
    }
    return eight_digits(digits);
  }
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

// Whether a row's classes have any nonblank column.
inline bool holds_nonblank(const ColumnClasses& classes) { return (classes.nonblank.low | classes.nonblank.high) != 0; }

// The words of a row's `bits` (FieldWords).
template <int WIDTH>
RowWords words_of(ColumnBits bits) {
  return {word_of<WIDTH>(bits, 0), word_of<WIDTH>(bits, 1)};
}

// Copies the first `count` values read, in copies of fixed size that the compiler writes out in place (a call to copy
// a few values would cost more than the copy): a row of FULL fields, the common case, at once, any other eight values
// at a time, then one by one.
template <int FULL, typename Value>
void copy_values(Value* to, const Value* read, int count) {
  if (count == FULL) {
    std::memcpy(to, read, FULL * sizeof read[0]);
    return;
  }
  int j = 0;
  for (; j + 8 <= count; j += 8) std::memcpy(to + j, read + j, 8 * sizeof read[0]);
  for (; j < count; ++j) to[j] = read[j];
}

#if defined(IONOMONTH_SSE2_COLUMNS)
// The values of the first fields of a row of I3 fields that all fit (field_words.h), eight fields a time, into
// values[0 .. count rounded up to 8): the digits' values masked out of the columns, each field's three spread over four
// bytes, weighed 100, 10 and 1 and summed by two multiply-adds, negated where the field holds a minus sign.
IONOMONTH_AVX2_FUNCTION inline void three_column_fields_avx2(const char* row, int count, std::int16_t* values) {
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m256i weights = _mm256_setr_epi8(100, 10, 1, 0, 100, 10, 1, 0, 100, 10, 1, 0, 100, 10, 1, 0,  //
                                           100, 10, 1, 0, 100, 10, 1, 0, 100, 10, 1, 0, 100, 10, 1, 0);
  for (int j = 0; j < count; j += 8) {
    // Fields j .. j + 3 in the first lane, j + 4 .. j + 7 in the second, each from its lane's byte 0.
    const char* at = row + 3 * j;
    const __m256i c =
        _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(at + 12), reinterpret_cast<const __m128i*>(at));
    const __m256i is_digit = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(-128 + 10)),
                                               _mm256_add_epi8(c, _mm256_set1_epi8(static_cast<char>(0x80 - '0'))));
    const __m256i digits = _mm256_and_si256(_mm256_sub_epi8(c, _mm256_set1_epi8('0')), is_digit);
    const __m256i integers =
        _mm256_madd_epi16(_mm256_maddubs_epi16(_mm256_shuffle_epi8(digits, spread), weights), _mm256_set1_epi16(1));
    const __m256i minus = _mm256_shuffle_epi8(_mm256_cmpeq_epi8(c, _mm256_set1_epi8('-')), spread);
    const __m256i negative = _mm256_xor_si256(_mm256_cmpeq_epi32(minus, _mm256_setzero_si256()), _mm256_set1_epi8(-1));
    const __m256i signed_integers = _mm256_sub_epi32(_mm256_xor_si256(integers, negative), negative);
    const __m256i packed = _mm256_packs_epi32(signed_integers, signed_integers);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(values + j),
                     _mm256_castsi256_si128(_mm256_permute4x64_epi64(packed, 0b1000)));
  }
}
#endif

// Field by field through the single-field routines: the descriptors that no kept group of a record has.
inline RowVerdict read_integer_row_by_field(std::string_view line, int width, int count, std::int16_t* values) {
  bool nonblank = false;
  for (int j = 0; j < count; ++j) {
    const std::string_view text = field_columns(line, j * width + 1, width);
    std::int32_t value = 0;
    const FieldStatus status = read_integer_field(text, value);
    if (status != FieldStatus::OK) return {{j, status}, nonblank};
    nonblank |= text.find_first_not_of(' ') != std::string_view::npos;
    values[j] = static_cast<std::int16_t>(value);
  }
  return {{count, FieldStatus::OK}, nonblank};
}

inline RowVerdict read_real_row_by_field(std::string_view line, int width, int decimals, int count, float* values) {
  bool nonblank = false;
  for (int j = 0; j < count; ++j) {
    const std::string_view text = field_columns(line, j * width + 1, width);
    const FieldStatus status = read_real_field(text, decimals, values[j]);
    if (status != FieldStatus::OK) return {{j, status}, nonblank};
    nonblank |= text.find_first_not_of(' ') != std::string_view::npos;
  }
  return {{count, FieldStatus::OK}, nonblank};
}

// Where a row's columns are sorted: a line of any length, as the routines of single rows take it (the columns past its
// end read as blanks), or a row inside a block of lines (BLOCK_ROW_BYTES), whose line is exactly its columns.
template <VectorTier TIER>
struct LineRow {
  std::string_view line;
  int columns;

  template <bool POINTS>
  [[nodiscard]] ColumnClasses classes() const {
    return classify_columns<POINTS, TIER>(line, columns);
  }
  [[nodiscard]] ExponentClasses exponents() const { return classify_exponents<TIER>(line, columns); }
  // The columns, copied into `copy`.
  [[nodiscard]] Columns columns_in(RowColumns& copy) const { return copy.copy(line, columns); }
};

template <VectorTier TIER>
struct BlockRow {
  std::string_view line;
  int columns;

  template <bool POINTS>
  [[nodiscard]] ColumnClasses classes() const {
    return classify_block_row<POINTS, TIER>(line.data(), columns);
  }
  [[nodiscard]] ExponentClasses exponents() const { return classify_block_exponents<TIER>(line.data(), columns); }
  // The columns, copied into `copy`.
  [[nodiscard]] Columns columns_in(RowColumns& copy) const { return copy.copy(line, columns); }
};

// The verdict on a row of `count` integer fields of WIDTH: by the rules of field_words.h, and for its irregular fields
// by the single-field routine.
template <int WIDTH, typename Row>
RowVerdict check_integer_row(const Row& row, int count) {
  const ColumnClasses classes = row.template classes<false>();
  const bool nonblank = holds_nonblank(classes);
  const RowWords words = irregular_fields<WIDTH, false, false>(classes);
  if ((words[0] | words[1]) == 0) return {{count, FieldStatus::OK}, nonblank};
  return {settle_irregular_fields<WIDTH>(words, count,
                                         [&](int j) {
                                           std::int32_t value = 0;
                                           return read_integer_field(field_columns(row.line, j * WIDTH + 1, WIDTH),
                                                                     value);
                                         }),
          nonblank};
}

// The verdict on a row of `count` real fields of WIDTH and DECIMALS, as check_integer_row; the classes of its
// exponents are sorted only for a row with a bad character (a letter among them).
template <int WIDTH, int DECIMALS, typename Row>
RowVerdict check_real_row(const Row& row, int count) {
  const ColumnClasses classes = row.template classes<true>();
  const bool nonblank = holds_nonblank(classes);
  RowWords words;
  if ((classes.bad.low | classes.bad.high) != 0) {
    const ExponentClasses exponents = row.exponents();
    words = irregular_fields<WIDTH, true, false>(classes, &exponents);
  } else {
    words = irregular_fields<WIDTH, true, false>(classes);
  }
  if ((words[0] | words[1]) == 0) return {{count, FieldStatus::OK}, nonblank};
  return {settle_irregular_fields<WIDTH>(words, count,
                                         [&](int j) {
                                           float value = 0.0f;
                                           return read_real_field(field_columns(row.line, j * WIDTH + 1, WIDTH),
                                                                  DECIMALS, value);
                                         }),
          nonblank};
}

// Integer fields: those of the shape of field_words.h without a blank among their digits read by their columns,
// several at a time (field_digits; eight fields at a time for I3 with AVX2), and a minus sign negates; any other field
// is read by the single-field routine. On failure values[fields_read ..] are left alone.
template <int WIDTH, VectorTier TIER, typename Row>
RowVerdict read_integer_row(const Row& source, int count, std::int16_t* values) {
  const ColumnClasses classes = source.template classes<false>();
  const RowWords irregular = irregular_fields<WIDTH, false, true>(classes);
  const bool all_fit = (irregular[0] | irregular[1]) == 0;
  const RowWords digits = words_of<WIDTH>({classes.nonblank.low & ~classes.sign.low & ~classes.bad.low,
                                           classes.nonblank.high & ~classes.sign.high & ~classes.bad.high});
  const RowWords minus = words_of<WIDTH>(classes.minus);
  RowColumns copy;
  const Columns row = source.columns_in(copy);
  std::int16_t read[MAX_ROW_FIELDS];
  // The fields that fit, all at once where the tier can.
  bool all_read = false;
#if defined(IONOMONTH_SSE2_COLUMNS)
  if constexpr (WIDTH == 3 && TIER == VectorTier::AVX2) {
    three_column_fields_avx2(row.text, count, read);
    all_read = true;
  }
#endif
  RowResult result{count, FieldStatus::OK};
  for (int j = 0; j < count && !(all_read && all_fit); ++j) {
    if (!all_fit && is_irregular<WIDTH>(irregular, j)) {
      std::int32_t value = 0;
      const FieldStatus status = read_integer_field(field_columns(source.line, j * WIDTH + 1, WIDTH), value);
      if (status != FieldStatus::OK) {
        result = {j, status};
        break;
      }
      read[j] = static_cast<std::int16_t>(value);
    } else if (!all_read) {
      const auto value = static_cast<std::int16_t>(field_digits<WIDTH>(row, j, field_bits<WIDTH>(digits, j)));
      read[j] = field_bits<WIDTH>(minus, j) != 0 ? static_cast<std::int16_t>(-value) : value;
    }
  }
  copy_values<LINE_COLUMNS / WIDTH>(values, read, result.fields_read);
  return {result, holds_nonblank(classes)};
}

// Real fields: those of the shape of field_words.h without an exponent or a blank among their characters read by
// field_digits, their point wherever it stands or none, and the integer of their digits scaled by 10 to minus the
// number of digits after the point, or minus DECIMALS without one, as the single-field routine reads them
// (scale_exactly rounds the same way; a sign alone reads +0.0); any other field, and one whose digits make too large
// an integer for one rounding, by the single-field routine. Only the first `converted` fields are converted into
// values[0 ..]; the others, of a row whose values are kept only in part, are checked. On failure
// values[fields_read ..] are left alone.
template <int WIDTH, int DECIMALS, typename Row>
RowVerdict read_real_row(const Row& source, int count, float* values, int converted) {
  static_assert(DECIMALS >= 0 && DECIMALS < WIDTH);
  const ColumnClasses classes = source.template classes<true>();
  const RowWords irregular = irregular_fields<WIDTH, true, true>(classes);
  const bool all_fit = (irregular[0] | irregular[1]) == 0;
  const RowWords points = words_of<WIDTH>(classes.point);
  const RowWords digits =
      words_of<WIDTH>({classes.nonblank.low & ~(classes.sign.low | classes.point.low | classes.bad.low),
                       classes.nonblank.high & ~(classes.sign.high | classes.point.high | classes.bad.high)});
  const RowWords minus = words_of<WIDTH>(classes.minus);
  RowColumns copy;
  const Columns row = source.columns_in(copy);
  float read[MAX_ROW_FIELDS];
  RowResult result{count, FieldStatus::OK};
  for (int j = 0; j < count; ++j) {
    if (all_fit || !is_irregular<WIDTH>(irregular, j)) {
      if (j >= converted) continue;  // it can be read
      // A field that fits has at most one point.
      const std::uint64_t point = field_bits<WIDTH>(points, j), digit_columns = field_bits<WIDTH>(digits, j);
      const int point_column = point != 0 ? std::countr_zero(point) : WIDTH;
      const int exponent = point != 0 ? point_column + 1 - WIDTH : -DECIMALS;
      const std::uint32_t integer = field_digits<WIDTH>(row, j, digit_columns, point_column);
      float magnitude = 0.0f;
      if (integer == 0 || scale_exactly(integer, exponent, magnitude)) {
        const bool negative = field_bits<WIDTH>(minus, j) != 0 && (digit_columns | point) != 0;
        read[j] = negative ? -magnitude : magnitude;
        continue;
      }
    }
    const FieldStatus status = read_real_field(field_columns(source.line, j * WIDTH + 1, WIDTH), DECIMALS, read[j]);
    if (status != FieldStatus::OK) {
      result = {j, status};
      break;
    }
  }
  copy_values<LINE_COLUMNS / WIDTH>(values, read, std::min(result.fields_read, converted));
  return {result, holds_nonblank(classes)};
}

}  // namespace ionomonth::row_routines
