// The columns of a row inside a block of lines, whose block holds BLOCK_ROW_BYTES bytes from the row's first column:
// sorted by vectors in fixed places, the bits of the bytes past the row masked out, and told plain (only digits and
// blanks, and points where its fields may hold them) at once. The loops over a group's rows (block_rows.h) take nearly
// every row so.
#pragma once

#include <array>
#include <string_view>

#include "fields/row_columns.h"

namespace ionomonth {

// What the test of a plain row found.
struct PlainColumns {
  bool plain;     // only digits and blanks, and points (in a row of reals) only where `points` puts them
  bool nonblank;  // some column is not a blank
};

// Rows inside a block of lines: a row of `columns` columns from `at` (at most 120) whose block holds at least
// BLOCK_ROW_BYTES bytes from `at`, so that its columns are sorted by vectors in fixed places, and the bits of the bytes
// past the row masked out.
inline constexpr std::size_t BLOCK_ROW_BYTES = 128;

namespace column_sorting {

// The bits of a row's `columns` columns (at most 120) in ColumnBits, for masking out the bits past the row.
inline ColumnBits row_bits(int columns) {
  return {columns >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << columns) - 1,
          columns <= 64 ? 0 : (std::uint64_t{1} << (columns - 64)) - 1};
}

// The bits of 128 columns from vectors in fixed places, `bits(v)` giving those of vector v of LANES lanes, into
// ColumnBits.
template <int LANES, typename Bits>
[[gnu::always_inline]] inline ColumnBits fixed_bits(Bits bits) {
  ColumnBits row;
  for (int v = 0; v < 64 / LANES; ++v) {
    row.low |= std::uint64_t{bits(v)} << (LANES * v);
    row.high |= std::uint64_t{bits(v + 64 / LANES)} << (LANES * v);
  }
  return row;
}

}  // namespace column_sorting

// The classes of a row inside a block (BLOCK_ROW_BYTES), as classify_columns gives them. With AVX2 only inside a
// function compiled for it, as classify_columns.
template <bool POINTS, VectorTier TIER>
[[nodiscard, gnu::always_inline]] inline ColumnClasses classify_block_row(const char* at, int columns) {
  using namespace column_sorting;
#if defined(IONOMONTH_SSE2_COLUMNS)
  constexpr int LANES = TIER == VectorTier::AVX2 ? 32 : 16;
  VectorBits<5> vectors[std::size_t{128 / LANES}];
  for (int v = 0; v < 128 / LANES; ++v) {
    if constexpr (TIER == VectorTier::AVX2) {
      vectors[v] = classify_thirty_two<POINTS>(at + LANES * v);
    } else {
      vectors[v] = classify_sixteen<POINTS>(at + LANES * v);
    }
  }
  const ColumnBits row = row_bits(columns);
  const auto of = [&](std::size_t c) {
    const ColumnBits bits = fixed_bits<LANES>([&](int v) { return vectors[v].of[c]; });
    return ColumnBits{bits.low & row.low, bits.high & row.high};
  };
  return {of(0), of(1), of(2), of(3), of(4)};
#else
  return classify_columns<POINTS, TIER>(std::string_view(at, static_cast<std::size_t>(columns)), columns);
#endif
}

// The exponent classes of a row inside a block, as classify_exponents gives them.
template <VectorTier TIER>
[[nodiscard, gnu::always_inline]] inline ExponentClasses classify_block_exponents(const char* at, int columns) {
  using namespace column_sorting;
#if defined(IONOMONTH_SSE2_COLUMNS)
  constexpr int LANES = TIER == VectorTier::AVX2 ? 32 : 16;
  VectorBits<2> vectors[std::size_t{128 / LANES}];
  for (int v = 0; v < 128 / LANES; ++v) {
    if constexpr (TIER == VectorTier::AVX2) {
      vectors[v] = classify_thirty_two_exponents(at + LANES * v);
    } else {
      vectors[v] = classify_sixteen_exponents(at + LANES * v);
    }
  }
  const ColumnBits row = row_bits(columns);
  const auto of = [&](std::size_t c) {
    const ColumnBits bits = fixed_bits<LANES>([&](int v) { return vectors[v].of[c]; });
    return ColumnBits{bits.low & row.low, bits.high & row.high};
  };
  return {of(0), of(1)};
#else
  return classify_exponents<TIER>(std::string_view(at, static_cast<std::size_t>(columns)), columns);
#endif
}

#if defined(IONOMONTH_SSE2_COLUMNS)
namespace column_sorting {

// The bits of `points` from column `first` on, 32 of them.
inline std::uint32_t bits_from(ColumnBits points, int first) {
  if (first >= 64) return static_cast<std::uint32_t>(points.high >> (first - 64));
  const std::uint64_t low = points.low >> first;
  return static_cast<std::uint32_t>(first == 0 ? low : low | points.high << (64 - first));
}

// The plain test of the `columns` columns from `at`, 16 at a time: for a row of a vector or more, vectors in fixed
// places from the row's first column, the last ending with the row; the lanes of digits and blanks (and points) are
// gathered by vector ANDs, so that one movemask a row tells. A shorter row is one vector, its lanes past the row
// masked out.
template <bool POINTS>
[[gnu::always_inline]] inline PlainColumns plain_sixteens(const char* at, int columns, ColumnBits points) {
  __m128i good = _mm_set1_epi8(-1), blanks = _mm_set1_epi8(-1);
  std::uint32_t misplaced = 0;
  const auto test = [&](const char* from, int first) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const __m128i blank = _mm_cmpeq_epi8(c, _mm_set1_epi8(' '));
    __m128i ok = _mm_or_si128(blank, _mm_cmplt_epi8(_mm_add_epi8(c, _mm_set1_epi8(static_cast<char>(0x80 - '0'))),
                                                    _mm_set1_epi8(static_cast<char>(-128 + 10))));
    if constexpr (POINTS) {
      const __m128i point = _mm_cmpeq_epi8(c, _mm_set1_epi8('.'));
      ok = _mm_or_si128(ok, point);
      misplaced |= static_cast<std::uint32_t>(_mm_movemask_epi8(point)) & ~bits_from(points, first);
    }
    good = _mm_and_si128(good, ok);
    blanks = _mm_and_si128(blanks, blank);
  };
  if (columns < 16) {
    test(at, 0);
    const std::uint32_t in_row = (1u << columns) - 1;
    return {(~static_cast<std::uint32_t>(_mm_movemask_epi8(good)) & in_row) == 0 && (misplaced & in_row) == 0,
            (~static_cast<std::uint32_t>(_mm_movemask_epi8(blanks)) & in_row) != 0};
  }
  int i = 0;
  for (; i + 16 <= columns; i += 16) test(at + i, i);
  if (i < columns) test(at + columns - 16, columns - 16);
  return {_mm_movemask_epi8(good) == 0xFFFF && misplaced == 0, _mm_movemask_epi8(blanks) != 0xFFFF};
}

// As plain_sixteens, 32 columns at a time. Not forced inline (see classify_thirty_two).
template <bool POINTS>
IONOMONTH_AVX2_FUNCTION inline PlainColumns plain_thirty_twos(const char* at, int columns, ColumnBits points) {
  __m256i good = _mm256_set1_epi8(-1), blanks = _mm256_set1_epi8(-1);
  std::uint32_t misplaced = 0;
  const auto test = [&](const char* from, int first) __attribute__((target("avx2"))) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const __m256i blank = _mm256_cmpeq_epi8(c, _mm256_set1_epi8(' '));
    __m256i ok =
        _mm256_or_si256(blank, _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(-128 + 10)),
                                                 _mm256_add_epi8(c, _mm256_set1_epi8(static_cast<char>(0x80 - '0')))));
    if constexpr (POINTS) {
      const __m256i point = _mm256_cmpeq_epi8(c, _mm256_set1_epi8('.'));
      ok = _mm256_or_si256(ok, point);
      misplaced |= static_cast<std::uint32_t>(_mm256_movemask_epi8(point)) & ~bits_from(points, first);
    }
    good = _mm256_and_si256(good, ok);
    blanks = _mm256_and_si256(blanks, blank);
  };
  if (columns < 32) {
    test(at, 0);
    const std::uint32_t in_row = (1u << columns) - 1;
    return {(~static_cast<std::uint32_t>(_mm256_movemask_epi8(good)) & in_row) == 0 && (misplaced & in_row) == 0,
            (~static_cast<std::uint32_t>(_mm256_movemask_epi8(blanks)) & in_row) != 0};
  }
  // The first vectors in places fixed for every row of three or four vectors, the last ending with the row.
  if (columns > 64) {
    test(at, 0);
    test(at + 32, 32);
    if (columns > 96) test(at + 64, 64);
  } else if (columns > 32) {
    test(at, 0);
  }
  test(at + columns - 32, columns - 32);
  return {_mm256_movemask_epi8(good) == -1 && misplaced == 0, _mm256_movemask_epi8(blanks) != -1};
}

// 0xFF in each byte k but where k % WIDTH is WIDTH - 1: from byte f on, the lanes of a vector whose first column is
// column f of a field that are not a field's last column.
template <int WIDTH>
inline constexpr auto NOT_LAST_COLUMNS = [] {
  std::array<char, std::size_t{32 + WIDTH}> lanes{};
  for (std::size_t k = 0; k < lanes.size(); ++k) lanes[k] = k % WIDTH == WIDTH - 1 ? '\0' : static_cast<char>(0xFF);
  return lanes;
}();

// The digits and the signs of 32 columns.
IONOMONTH_AVX2_FUNCTION inline __m256i digits_of(__m256i c) {
  return _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(-128 + 10)),
                           _mm256_add_epi8(c, _mm256_set1_epi8(static_cast<char>(0x80 - '0'))));
}
IONOMONTH_AVX2_FUNCTION inline __m256i signs_of(__m256i c) {
  return _mm256_or_si256(_mm256_cmpeq_epi8(c, _mm256_set1_epi8('-')), _mm256_cmpeq_epi8(c, _mm256_set1_epi8('+')));
}

// As signed_integer_block_row, 32 columns at a time, in the places of plain_thirty_twos.
template <int WIDTH>
IONOMONTH_AVX2_FUNCTION inline PlainColumns signed_thirty_twos(const char* at, int columns) {
  __m256i good = _mm256_set1_epi8(-1), blanks = _mm256_set1_epi8(-1);
  const auto test = [&](int first) __attribute__((target("avx2"))) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + first));
    const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + first + 1));
    const __m256i not_last = _mm256_loadu_si256(
        reinterpret_cast<const __m256i*>(NOT_LAST_COLUMNS<WIDTH>.data() + static_cast<std::size_t>(first % WIDTH)));
    const __m256i blank = _mm256_cmpeq_epi8(c, _mm256_set1_epi8(' '));
    // A sign with a digit right after it in its field; a digit without a sign right after it in its field, where the
    // sign would not be the field's first nonblank column.
    const __m256i signed_digits = _mm256_and_si256(_mm256_and_si256(signs_of(c), digits_of(next)), not_last);
    const __m256i digit = _mm256_andnot_si256(_mm256_and_si256(signs_of(next), not_last), digits_of(c));
    good = _mm256_and_si256(good, _mm256_or_si256(_mm256_or_si256(blank, digit), signed_digits));
    blanks = _mm256_and_si256(blanks, blank);
  };
  if (columns < 32) {
    test(0);
    const std::uint32_t in_row = (1u << columns) - 1;
    return {(~static_cast<std::uint32_t>(_mm256_movemask_epi8(good)) & in_row) == 0,
            (~static_cast<std::uint32_t>(_mm256_movemask_epi8(blanks)) & in_row) != 0};
  }
  if (columns > 64) {
    test(0);
    test(32);
    if (columns > 96) test(64);
  } else if (columns > 32) {
    test(0);
  }
  test(columns - 32);
  return {_mm256_movemask_epi8(good) == -1, _mm256_movemask_epi8(blanks) != -1};
}

// The fields of exponent form that digisondes write in rows of reals WIDTH wide (8, 11 or 20), a class a column:
// 'd' a digit, 'l' the digit 0 or 1, '.' a point, 'E' the letter E, 's' a sign, 'm' a digit or a minus sign, 'b' a
// blank, 'n' a blank or a minus sign.
template <int WIDTH>
inline constexpr std::string_view EXPONENT_FIELD_SHAPE = WIDTH == 8    ? "m.dddEsd"
                                                         : WIDTH == 11 ? "m.ddddddEsd"
                                                                       : "bnd.ddddddddddddEsld";

// The lanes of a vector whose first column is column f of a field of EXPONENT_FIELD_SHAPE, from byte f on: each
// column's bytes are those in a range (`bias` takes the range's first byte to -128, `limit` is -128 plus its length)
// or the byte `other`.
template <int WIDTH>
struct ExponentLanes {
  std::array<char, std::size_t{32 + WIDTH}> bias{}, limit{}, other{};
};

template <int WIDTH>
inline constexpr ExponentLanes<WIDTH> EXPONENT_LANES = [] {
  ExponentLanes<WIDTH> lanes;
  for (std::size_t k = 0; k < lanes.bias.size(); ++k) {
    const char shape = EXPONENT_FIELD_SHAPE<WIDTH>[k % WIDTH];
    const char first = shape == 'd' || shape == 'm' || shape == 'l' ? '0'
                       : shape == 's'                               ? '+'
                       : shape == 'b' || shape == 'n'               ? ' '
                                                                    : shape;
    const int length = shape == 'd' || shape == 'm' ? 10 : shape == 'l' ? 2 : 1;
    lanes.bias[k] = static_cast<char>(0x80 - first);
    lanes.limit[k] = static_cast<char>(-128 + length);
    lanes.other[k] = shape == 's' || shape == 'm' || shape == 'n' ? '-' : first;
  }
  return lanes;
}();

// As exponent_block_row, 32 columns at a time, in the places of plain_thirty_twos.
template <int WIDTH>
IONOMONTH_AVX2_FUNCTION inline bool exponent_thirty_twos(const char* at, int columns) {
  __m256i good = _mm256_set1_epi8(-1);
  const auto test = [&](int first) __attribute__((target("avx2"))) {
    const auto place = static_cast<std::size_t>(first % WIDTH);
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + first));
    const __m256i bias =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(EXPONENT_LANES<WIDTH>.bias.data() + place));
    const __m256i limit =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(EXPONENT_LANES<WIDTH>.limit.data() + place));
    const __m256i other =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(EXPONENT_LANES<WIDTH>.other.data() + place));
    const __m256i in_range = _mm256_cmpgt_epi8(limit, _mm256_add_epi8(c, bias));
    good = _mm256_and_si256(good, _mm256_or_si256(in_range, _mm256_cmpeq_epi8(c, other)));
  };
  if (columns < 32) {
    test(0);
    const std::uint32_t in_row = (1u << columns) - 1;
    return (~static_cast<std::uint32_t>(_mm256_movemask_epi8(good)) & in_row) == 0;
  }
  if (columns > 64) {
    test(0);
    test(32);
    if (columns > 96) test(64);
  } else if (columns > 32) {
    test(0);
  }
  test(columns - 32);
  return _mm256_movemask_epi8(good) == -1;
}

}  // namespace column_sorting
#endif

// Whether a row of integer fields WIDTH (2 or 3) wide inside a block (BLOCK_ROW_BYTES) holds only digits, blanks and
// signs that each have nothing but blanks before them and a digit right after them in their field; and whether any of
// its columns is nonblank. Such a row is one that the rules of its fields take, so told at once, the signs of negative
// values included, without the classes of its columns; a false answer leaves the row to the rules. In a field of two
// or three columns the column before a sign is the only one that may come before it, so the neighbours of each column
// tell. With AVX2 only (inside a function compiled for it); false with the other tiers.
template <int WIDTH, VectorTier TIER>
[[nodiscard, gnu::always_inline]] inline PlainColumns signed_integer_block_row([[maybe_unused]] const char* at,
                                                                               [[maybe_unused]] int columns) {
  static_assert(WIDTH == 2 || WIDTH == 3);
#if defined(IONOMONTH_SSE2_COLUMNS)
  if constexpr (TIER == VectorTier::AVX2) return column_sorting::signed_thirty_twos<WIDTH>(at, columns);
#endif
  return {false, false};
}

// Whether a row of real fields WIDTH (8, 11 or 20) wide inside a block (BLOCK_ROW_BYTES) holds only fields of
// EXPONENT_FIELD_SHAPE (such as "-.432406E-1" or "  0.135023502961E+02"), each one that the rules of its fields take:
// such a row, with a nonblank column in every field, is told at once; a false answer leaves the row to the rules.
// With AVX2 only (inside a function compiled for it); false with the other tiers.
template <int WIDTH, VectorTier TIER>
[[nodiscard, gnu::always_inline]] inline PlainColumns exponent_block_row([[maybe_unused]] const char* at,
                                                                         [[maybe_unused]] int columns) {
  static_assert(WIDTH == 8 || WIDTH == 11 || WIDTH == 20);
#if defined(IONOMONTH_SSE2_COLUMNS)
  if constexpr (TIER == VectorTier::AVX2) return {column_sorting::exponent_thirty_twos<WIDTH>(at, columns), true};
#endif
  return {false, false};
}

// Whether a row inside a block (BLOCK_ROW_BYTES) holds only digits and blanks, and with POINTS points only where
// `points` marks them; and whether any of its columns is nonblank. The plain rows that nearly every station writes
// are so told at once, without the classes of their columns. With AVX2 only inside a function compiled for it, as
// classify_columns.
template <bool POINTS, VectorTier TIER>
[[nodiscard, gnu::always_inline]] inline PlainColumns plain_block_row(const char* at, int columns,
                                                                      ColumnBits points = {}) {
#if defined(IONOMONTH_SSE2_COLUMNS)
  if constexpr (TIER == VectorTier::AVX2) {
    return column_sorting::plain_thirty_twos<POINTS>(at, columns, points);
  } else {
    return column_sorting::plain_sixteens<POINTS>(at, columns, points);
  }
#else
  bool plain = true, nonblank = false;
  for (int i = 0; i < columns; ++i) {
    const char c = at[i];
    const bool in_place = ((i < 64 ? points.low >> i : points.high >> (i - 64)) & 1) != 0;
    plain &= c == ' ' || (c >= '0' && c <= '9') || (POINTS && c == '.' && in_place);
    nonblank |= c != ' ';
  }
  return {plain, nonblank};
#endif
}

// classify_block_row, classify_block_exponents and plain_block_row (of reals) with AVX2: routines of their own, for the
// tests; only where processor_has_avx2().
template <bool POINTS>
[[nodiscard]] ColumnClasses classify_block_row_avx2(const char* at, int columns) noexcept;
[[nodiscard]] ExponentClasses classify_block_exponents_avx2(const char* at, int columns) noexcept;
[[nodiscard]] PlainColumns plain_block_row_avx2(const char* at, int columns, ColumnBits points) noexcept;
// signed_integer_block_row and exponent_block_row with AVX2, for the tests; only where processor_has_avx2().
template <int WIDTH>
[[nodiscard]] PlainColumns signed_integer_block_row_avx2(const char* at, int columns) noexcept;
template <int WIDTH>
[[nodiscard]] PlainColumns exponent_block_row_avx2(const char* at, int columns) noexcept;

}  // namespace ionomonth
