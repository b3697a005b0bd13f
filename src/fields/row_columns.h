// The columns of a row of fields sorted into the classes that the rules of the row routines (field_words.h) tell
// apart, one bit per column, as many columns at a time as the machine's vector instructions take.
//
// Three ways of sorting give the same bits: SSE2, which every x86-64 has, sixteen columns at a time (the baseline);
// AVX2, thirty-two at a time, inside the routines compiled for it, which the program uses where the processor has it;
// and a plain loop, a column at a time, on other machines or when IONOMONTH_SCALAR is defined (the baseline there). A
// comparison of vector lanes gives one bit per lane in lane order, so the byte order of the machine does not matter.
// The routines are inlined into the row routines, which the compiler compiles once for each tier: the constants that
// the vectors compare with are built once for a group's rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

// The classes of a row's columns: the nonblank ones, the signs (+ and -), the minus signs alone, the points, and
// `bad`, the characters that no field without an exponent takes: all but blanks, signs, digits and, in a row of reals,
// the point. A digit is a nonblank column of no other class.
struct ColumnClasses {
  ColumnBits nonblank, sign, minus, point, bad;
};

// The classes of the columns of a row of reals that an exponent brings: its letter (E, e, D or d) and the digits 0 and
// 1, which may begin an exponent of two digits.
struct ExponentClasses {
  ColumnBits letter, low_digit;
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
[[nodiscard]] ExponentClasses classify_exponents_avx2(std::string_view line, int row_columns) noexcept;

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

// The bits of one vector of columns, bit b for its column b, one word per class.
template <std::size_t CLASSES>
struct VectorBits {
  std::uint32_t of[CLASSES];
};

// The bits of the vectors of a row, each with the column that its bit 0 stands for: a full line of 120 columns in
// vectors of fixed places, the last overlapping the one before; a shorter row vector by vector, the last ending with
// the row; a row shorter than a vector from a blank-filled copy.
template <int LANES, std::size_t CLASSES>
struct RowVectors {
  static constexpr std::size_t MOST = 120 / LANES + 1;
  VectorBits<CLASSES> bits[MOST];
  int first[MOST];
  std::size_t count = 0;

  // The bits of class `c` of the whole row.
  [[nodiscard]] ColumnBits of(std::size_t c) const {
    ColumnBits row;
    for (std::size_t v = 0; v < count; ++v) add_bits(row, first[v], bits[v].of[c]);
    return row;
  }
};

// Sorts the `columns` columns of `line` (at most its size) with `sort(at)`, which gives the VectorBits of the LANES
// columns from `at`, and returns `classes(row)` of the RowVectors: within each way of sorting, so that the places of
// a full line's vectors are constants there.
template <int LANES, std::size_t CLASSES, typename Sort, typename Classes>
[[gnu::always_inline]] inline auto sort_row(const char* line, int columns, Sort sort, Classes classes) {
  RowVectors<LANES, CLASSES> row;
  const auto add = [&](int first, const char* at) {
    row.bits[row.count] = sort(at);
    row.first[row.count++] = first;
  };
  if (columns == 120) {  // a full line, nearly every line
    for (int first = 0; first + LANES <= 120; first += LANES) add(first, line + first);
    if (120 % LANES != 0) add(120 - LANES, line + 120 - LANES);
    return classes(row);
  }
  if (columns < LANES) {
    const ShortRow<std::size_t{LANES}> copy(line, columns);
    add(0, copy.text);
    return classes(row);
  }
  int i = 0;
  for (; i + LANES <= columns; i += LANES) add(i, line + i);
  if (i < columns) add(columns - LANES, line + columns - LANES);
  return classes(row);
}

#if defined(IONOMONTH_SSE2_COLUMNS)
// The classes of the sixteen columns from `at`: nonblank, sign, minus, point, bad.
template <bool POINTS>
[[gnu::always_inline]] inline VectorBits<5> classify_sixteen(const char* at) {
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i blank = _mm_cmpeq_epi8(c, _mm_set1_epi8(' '));
  const __m128i minus = _mm_cmpeq_epi8(c, _mm_set1_epi8('-'));
  const __m128i sign = _mm_or_si128(minus, _mm_cmpeq_epi8(c, _mm_set1_epi8('+')));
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
  return {{~static_cast<std::uint32_t>(_mm_movemask_epi8(blank)) & 0xFFFFu,
           static_cast<std::uint32_t>(_mm_movemask_epi8(sign)), static_cast<std::uint32_t>(_mm_movemask_epi8(minus)),
           points, ~static_cast<std::uint32_t>(_mm_movemask_epi8(good)) & 0xFFFFu}};
}

// The exponent letters and the digits 0 and 1 of the sixteen columns from `at`.
[[gnu::always_inline]] inline VectorBits<2> classify_sixteen_exponents(const char* at) {
  const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i lower = _mm_or_si128(c, _mm_set1_epi8(0x20));  // E and D as e and d, and no other byte so
  const __m128i letter =
      _mm_or_si128(_mm_cmpeq_epi8(lower, _mm_set1_epi8('e')), _mm_cmpeq_epi8(lower, _mm_set1_epi8('d')));
  const __m128i low = _mm_cmplt_epi8(_mm_add_epi8(c, _mm_set1_epi8(static_cast<char>(0x80 - '0'))),
                                     _mm_set1_epi8(static_cast<char>(-128 + 2)));
  return {{static_cast<std::uint32_t>(_mm_movemask_epi8(letter)), static_cast<std::uint32_t>(_mm_movemask_epi8(low))}};
}

// As classify_sixteen, the 32 columns from `at`. Not forced inline, which a routine that is not compiled for AVX2
// could not take in, but inlined into the routines that are.
template <bool POINTS>
IONOMONTH_AVX2_FUNCTION inline VectorBits<5> classify_thirty_two(const char* at) {
  const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i blank = _mm256_cmpeq_epi8(c, _mm256_set1_epi8(' '));
  const __m256i minus = _mm256_cmpeq_epi8(c, _mm256_set1_epi8('-'));
  const __m256i sign = _mm256_or_si256(minus, _mm256_cmpeq_epi8(c, _mm256_set1_epi8('+')));
  const __m256i digit = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(-128 + 10)),
                                          _mm256_add_epi8(c, _mm256_set1_epi8(static_cast<char>(0x80 - '0'))));
  __m256i good = _mm256_or_si256(_mm256_or_si256(blank, sign), digit);
  std::uint32_t points = 0;
  if constexpr (POINTS) {
    const __m256i point = _mm256_cmpeq_epi8(c, _mm256_set1_epi8('.'));
    good = _mm256_or_si256(good, point);
    points = static_cast<std::uint32_t>(_mm256_movemask_epi8(point));
  }
  return {{~static_cast<std::uint32_t>(_mm256_movemask_epi8(blank)),
           static_cast<std::uint32_t>(_mm256_movemask_epi8(sign)),
           static_cast<std::uint32_t>(_mm256_movemask_epi8(minus)), points,
           ~static_cast<std::uint32_t>(_mm256_movemask_epi8(good))}};
}

// As classify_sixteen_exponents, the 32 columns from `at`.
IONOMONTH_AVX2_FUNCTION inline VectorBits<2> classify_thirty_two_exponents(const char* at) {
  const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i lower = _mm256_or_si256(c, _mm256_set1_epi8(0x20));
  const __m256i letter =
      _mm256_or_si256(_mm256_cmpeq_epi8(lower, _mm256_set1_epi8('e')), _mm256_cmpeq_epi8(lower, _mm256_set1_epi8('d')));
  const __m256i low = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(-128 + 2)),
                                        _mm256_add_epi8(c, _mm256_set1_epi8(static_cast<char>(0x80 - '0'))));
  return {{static_cast<std::uint32_t>(_mm256_movemask_epi8(letter)),
           static_cast<std::uint32_t>(_mm256_movemask_epi8(low))}};
}
#else
// A column at a time: the classes of the one column at `at`.
template <bool POINTS>
inline VectorBits<5> classify_one(const char* at) {
  const auto c = static_cast<std::uint8_t>(*at);
  const bool blank = c == ' ', minus = c == '-', sign = minus || c == '+', point = POINTS && c == '.';
  const bool digit = static_cast<unsigned>(c - '0') < 10;
  return {
      {blank ? 0u : 1u, sign ? 1u : 0u, minus ? 1u : 0u, point ? 1u : 0u, blank || sign || point || digit ? 0u : 1u}};
}

inline VectorBits<2> classify_one_exponent(const char* at) {
  const auto lower = static_cast<std::uint8_t>(*at | 0x20);
  const bool low = *at == '0' || *at == '1';
  return {{lower == 'e' || lower == 'd' ? 1u : 0u, low ? 1u : 0u}};
}
#endif

}  // namespace column_sorting

// The classes of the columns of a row of `row_columns` columns on `line`: those past the line's end, and every column
// past the row, have no class (as blanks). POINTS says whether a point is a character its fields take. With AVX2 only
// inside a function compiled for it (IONOMONTH_AVX2_FUNCTION), where it is inlined, and only while the processor has
// it; a build without SSE2 sorts with the plain loop whatever TIER says.
template <bool POINTS, VectorTier TIER>
[[nodiscard, gnu::always_inline]] inline ColumnClasses classify_columns(std::string_view line, int row_columns) {
  using namespace column_sorting;
  const int columns = line.size() < static_cast<std::size_t>(row_columns) ? static_cast<int>(line.size()) : row_columns;
  const auto classes = [](const auto& row) -> ColumnClasses {
    return {row.of(0), row.of(1), row.of(2), row.of(3), row.of(4)};
  };
#if defined(IONOMONTH_SSE2_COLUMNS)
  if constexpr (TIER == VectorTier::AVX2) {
    return sort_row<32, 5>(line.data(), columns, classify_thirty_two<POINTS>, classes);
  } else {
    return sort_row<16, 5>(line.data(), columns, classify_sixteen<POINTS>, classes);
  }
#else
  return sort_row<1, 5>(line.data(), columns, classify_one<POINTS>, classes);
#endif
}

// The exponent classes of the same columns, as classify_columns sorts them.
template <VectorTier TIER>
[[nodiscard, gnu::always_inline]] inline ExponentClasses classify_exponents(std::string_view line, int row_columns) {
  using namespace column_sorting;
  const int columns = line.size() < static_cast<std::size_t>(row_columns) ? static_cast<int>(line.size()) : row_columns;
  const auto classes = [](const auto& row) -> ExponentClasses { return {row.of(0), row.of(1)}; };
#if defined(IONOMONTH_SSE2_COLUMNS)
  if constexpr (TIER == VectorTier::AVX2) {
    return sort_row<32, 2>(line.data(), columns, classify_thirty_two_exponents, classes);
  } else {
    return sort_row<16, 2>(line.data(), columns, classify_sixteen_exponents, classes);
  }
#else
  return sort_row<1, 2>(line.data(), columns, classify_one_exponent, classes);
#endif
}

}  // namespace ionomonth
