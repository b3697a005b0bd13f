// The columns of a row of fields sorted into the classes that the rules of the row routines (field_words.h) tell
// apart, one bit per column, as many columns at a time as the machine's vector instructions take.
//
// Three ways of sorting give the same bits: SSE2, which every x86-64 has, sixteen columns at a time (the baseline);
// AVX2, thirty-two at a time, inside the routines compiled for it, which the program uses where the processor has it;
// and a plain loop, a column at a time, on other machines or when IONOMONTH_SCALAR is defined (the baseline there). A
// comparison of vector lanes gives one bit per lane in lane order, so the byte order of the machine does not matter.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "fields/line_columns.h"

#if defined(__SSE2__) && !defined(IONOMONTH_SCALAR)
#define IONOMONTH_SSE2_COLUMNS 1
#include <immintrin.h>
// What a function that uses the wider vectors is compiled for.
#define IONOMONTH_AVX2_FUNCTION __attribute__((target("avx2")))
#else
#define IONOMONTH_AVX2_FUNCTION
#endif

namespace ionomonth {

// One bit per column of a row: bit i of `low` is column i (counted from 0), bit i of `high` column 64 + i.
struct ColumnBits {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
};

// The classes of a row's columns. `bad` holds the characters that no field without an exponent takes: all but blanks,
// signs, digits and, with points allowed, the point.
struct ColumnClasses {
  ColumnBits nonblank, sign, point, bad;
};

// The vector instructions that a routine of rows sorts the columns with: the baseline (SSE2, or the plain loop), or
// AVX2.
enum class VectorTier : std::uint8_t { BASELINE, AVX2 };

// Whether the build and the processor can sort with AVX2: asked once, at the start.
[[nodiscard]] bool processor_has_avx2() noexcept;

// The classes of the columns of a row of `row_columns` columns on `line` (as classify_columns below), with AVX2: a
// routine of its own, for the tests; only where processor_has_avx2().
template <bool POINTS>
[[nodiscard]] ColumnClasses classify_columns_avx2(std::string_view line, int row_columns) noexcept;

namespace column_sorting {

// Adds the bits of `lanes`, whose bit b stands for column first + b, to `bits`. Columns counted twice, as the last
// vector of a row that overlaps the one before, get the same bits both times.
inline void add_bits(ColumnBits& bits, int first, std::uint32_t lanes) {
  const std::uint64_t wide = lanes;
  if (first < 64) {
    bits.low |= wide << first;
    if (first > 32) bits.high |= wide >> (64 - first);
  } else {
    bits.high |= wide << (first - 64);
  }
}

// The first `columns` columns of `line` (at most its size), blank-filled to `LANES`, for a row shorter than one vector.
template <std::size_t LANES>
struct ShortRow {
  alignas(32) char text[LANES];
  ShortRow(const char* line, int columns) {
    std::memset(text, ' ', LANES);
    std::memcpy(text, line, static_cast<std::size_t>(columns));
  }
};

// The classes of the columns of one vector, bit b for its column b.
struct VectorClasses {
  std::uint32_t nonblank, sign, point, bad;
};

// Adds the classes of a vector whose column 0 is column `first` of the row.
inline void add_vector(ColumnClasses& classes, int first, const VectorClasses& vector) {
  add_bits(classes.nonblank, first, vector.nonblank);
  add_bits(classes.sign, first, vector.sign);
  add_bits(classes.point, first, vector.point);
  add_bits(classes.bad, first, vector.bad);
}

// The classes of a full line (LINE_COLUMNS, 120) from the vectors at columns 0, 16, .., 96 and 104 (the last overlaps
// the one before), or 0, 32, 64 and 88, all of them in `vectors`, with the shifts fixed.
template <int LANES>
ColumnClasses full_line_classes(const VectorClasses* vectors) {
  const auto join = [&](std::uint32_t VectorClasses::*member) {
    ColumnBits bits;
    if constexpr (LANES == 16) {
      for (int v = 0; v < 4; ++v) bits.low |= std::uint64_t{vectors[v].*member} << (16 * v);
      for (int v = 4; v < 7; ++v) bits.high |= std::uint64_t{vectors[v].*member} << (16 * (v - 4));
      bits.high |= std::uint64_t{vectors[7].*member} << (104 - 64);
    } else {
      bits.low = std::uint64_t{vectors[0].*member} | std::uint64_t{vectors[1].*member} << 32;
      bits.high = std::uint64_t{vectors[2].*member} | std::uint64_t{vectors[3].*member} << (88 - 64);
    }
    return bits;
  };
  return {join(&VectorClasses::nonblank), join(&VectorClasses::sign), join(&VectorClasses::point),
          join(&VectorClasses::bad)};
}

#if defined(IONOMONTH_SSE2_COLUMNS)
// The bytes that the AVX2 vectors compare the columns with, each repeated across 32 lanes. They are kept in
// memory (row_columns.cc), where the compiler does not see them, so that a comparison reads its constant with an
// ordinary load instead of the two shuffles of a broadcast in every vector of every row.
struct LaneBytes {
  alignas(32) char blank[32];
  alignas(32) char plus[32];
  alignas(32) char minus[32];
  alignas(32) char point[32];
  alignas(32) char signed_digit_shift[32];  // 0x80 - '0': '0' .. '9' moved to the lowest ten signed bytes
  alignas(32) char signed_ten[32];          // -128 + 10: the lanes below it, so moved, are the digits
};
extern const LaneBytes LANE_BYTES;

// The classes of the sixteen columns from `at`.
template <bool POINTS>
[[gnu::always_inline]] inline VectorClasses classify_sixteen(const char* at) {
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i blank = _mm_cmpeq_epi8(c, _mm_set1_epi8(' '));
  const __m128i sign = _mm_or_si128(_mm_cmpeq_epi8(c, _mm_set1_epi8('-')), _mm_cmpeq_epi8(c, _mm_set1_epi8('+')));
  // '0' .. '9' moved to the lowest ten signed bytes, so that one signed comparison finds the digits.
  const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(c, _mm_set1_epi8(static_cast<char>(0x80 - '0'))),
                                       _mm_set1_epi8(static_cast<char>(-128 + 10)));
  __m128i good = _mm_or_si128(_mm_or_si128(blank, sign), digit);
  std::uint32_t points = 0;
  if constexpr (POINTS) {
    const __m128i point = _mm_cmpeq_epi8(c, _mm_set1_epi8('.'));
    good = _mm_or_si128(good, point);
    points = static_cast<std::uint32_t>(_mm_movemask_epi8(point));
  }
  return {~static_cast<std::uint32_t>(_mm_movemask_epi8(blank)) & 0xFFFFu,
          static_cast<std::uint32_t>(_mm_movemask_epi8(sign)), points,
          ~static_cast<std::uint32_t>(_mm_movemask_epi8(good)) & 0xFFFFu};
}

template <bool POINTS>
ColumnClasses classify_baseline(const char* line, int columns) {
  if (columns == LINE_COLUMNS) {  // a full line, nearly every line
    VectorClasses vectors[8];
    for (int v = 0; v < 7; ++v) vectors[v] = classify_sixteen<POINTS>(line + 16 * v);
    vectors[7] = classify_sixteen<POINTS>(line + 104);
    return full_line_classes<16>(vectors);
  }
  ColumnClasses classes;
  if (columns < 16) {
    const ShortRow<16> row(line, columns);
    add_vector(classes, 0, classify_sixteen<POINTS>(row.text));
    return classes;
  }
  int i = 0;
  for (; i + 16 <= columns; i += 16) add_vector(classes, i, classify_sixteen<POINTS>(line + i));
  // The last columns, in a vector that ends with them and overlaps the one before.
  if (i < columns) add_vector(classes, columns - 16, classify_sixteen<POINTS>(line + columns - 16));
  return classes;
}

// The first 32 of LANE_BYTES' `bytes`.
__attribute__((target("avx2"), always_inline)) inline __m256i lanes(const char* bytes) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
}

// The classes of the 32 columns from `at`; `points` is POINTS.
__attribute__((target("avx2"), always_inline)) inline VectorClasses classify_thirty_two(const char* at, bool points) {
  const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i blank = _mm256_cmpeq_epi8(c, lanes(LANE_BYTES.blank));
  const __m256i sign =
      _mm256_or_si256(_mm256_cmpeq_epi8(c, lanes(LANE_BYTES.minus)), _mm256_cmpeq_epi8(c, lanes(LANE_BYTES.plus)));
  const __m256i digit =
      _mm256_cmpgt_epi8(lanes(LANE_BYTES.signed_ten), _mm256_add_epi8(c, lanes(LANE_BYTES.signed_digit_shift)));
  __m256i good = _mm256_or_si256(_mm256_or_si256(blank, sign), digit);
  std::uint32_t point_lanes = 0;
  if (points) {
    const __m256i point = _mm256_cmpeq_epi8(c, lanes(LANE_BYTES.point));
    good = _mm256_or_si256(good, point);
    point_lanes = static_cast<std::uint32_t>(_mm256_movemask_epi8(point));
  }
  return {~static_cast<std::uint32_t>(_mm256_movemask_epi8(blank)),
          static_cast<std::uint32_t>(_mm256_movemask_epi8(sign)), point_lanes,
          ~static_cast<std::uint32_t>(_mm256_movemask_epi8(good))};
}

// As classify_baseline, 32 columns at a time.
IONOMONTH_AVX2_FUNCTION inline ColumnClasses classify_avx2(const char* line, int columns, bool points) {
  if (columns == LINE_COLUMNS) {  // a full line, nearly every line
    const VectorClasses vectors[4] = {classify_thirty_two(line, points), classify_thirty_two(line + 32, points),
                                      classify_thirty_two(line + 64, points),
                                      classify_thirty_two(line + LINE_COLUMNS - 32, points)};
    return full_line_classes<32>(vectors);
  }
  ColumnClasses classes;
  if (columns < 32) {
    const ShortRow<32> row(line, columns);
    add_vector(classes, 0, classify_thirty_two(row.text, points));
    return classes;
  }
  int i = 0;
  for (; i + 32 <= columns; i += 32) add_vector(classes, i, classify_thirty_two(line + i, points));
  if (i < columns) add_vector(classes, columns - 32, classify_thirty_two(line + columns - 32, points));
  return classes;
}

#else
template <bool POINTS>
ColumnClasses classify_baseline(const char* line, int columns) {
  ColumnClasses classes;
  for (int i = 0; i < columns; ++i) {
    const auto c = static_cast<std::uint8_t>(line[i]);
    const bool blank = c == ' ', sign = c == '-' || c == '+', point = POINTS && c == '.';
    const bool digit = static_cast<unsigned>(c - '0') < 10;
    add_bits(classes.nonblank, i, blank ? 0 : 1);
    add_bits(classes.sign, i, sign ? 1 : 0);
    add_bits(classes.point, i, point ? 1 : 0);
    add_bits(classes.bad, i, blank || sign || point || digit ? 0 : 1);
  }
  return classes;
}
#endif

}  // namespace column_sorting

// The classes of the columns of a row of `row_columns` columns on `line`: those past the line's end, and every column
// past the row, have no class (as blanks). POINTS says whether a point is a character its fields take. With AVX2 only
// inside a function compiled for it (IONOMONTH_AVX2_FUNCTION), where it is inlined, and only while the processor has
// it; a build without SSE2 sorts with the plain loop whatever TIER says.
template <bool POINTS, VectorTier TIER>
[[nodiscard]] inline ColumnClasses classify_columns(std::string_view line, int row_columns) {
  const int columns = line.size() < static_cast<std::size_t>(row_columns) ? static_cast<int>(line.size()) : row_columns;
#if defined(IONOMONTH_SSE2_COLUMNS)
  if constexpr (TIER == VectorTier::AVX2) return column_sorting::classify_avx2(line.data(), columns, POINTS);
#endif
  return column_sorting::classify_baseline<POINTS>(line.data(), columns);
}

}  // namespace ionomonth
