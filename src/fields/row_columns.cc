#include "fields/row_columns.h"

#include <algorithm>

#if defined(IONOMONTH_ROW_LANES_SSE2)
#include <immintrin.h>
#endif

namespace ionomonth {
namespace {

#if defined(IONOMONTH_ROW_LANES_SSE2)
bool processor_has(RowLanes lanes) {
  __builtin_cpu_init();
  switch (lanes) {
    case RowLanes::AVX512:
      return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0;
    case RowLanes::AVX2:
      return __builtin_cpu_supports("avx2") != 0;
    case RowLanes::BASELINE:
      break;
  }
  return true;
}
#else
bool processor_has(RowLanes lanes) { return lanes == RowLanes::BASELINE; }
#endif

const bool HAVE_AVX2 = processor_has(RowLanes::AVX2);
const bool HAVE_AVX512 = processor_has(RowLanes::AVX512);

}  // namespace

// Before this is set, as in another file's static initializer, the lanes are BASELINE (0), which every build has.
RowLanes row_lanes_in_use = HAVE_AVX512 ? RowLanes::AVX512 : HAVE_AVX2 ? RowLanes::AVX2 : RowLanes::BASELINE;

bool row_lanes_available(RowLanes lanes) noexcept {
  switch (lanes) {
    case RowLanes::AVX512:
      return HAVE_AVX512;
    case RowLanes::AVX2:
      return HAVE_AVX2;
    case RowLanes::BASELINE:
      break;
  }
  return true;
}

bool use_row_lanes(RowLanes lanes) noexcept {
  if (!row_lanes_available(lanes)) return false;
  row_lanes_in_use = lanes;
  return true;
}

namespace {

#if defined(IONOMONTH_ROW_LANES_SSE2)
using row_lanes::VectorClasses;

constexpr int ROW_COLUMNS = 120;

// The classes of the 32 columns from `at`; `points` is POINTS.
__attribute__((target("avx2"), always_inline)) inline VectorClasses classify_thirty_two(const char* at, bool points) {
  const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i blank = _mm256_cmpeq_epi8(c, _mm256_set1_epi8(' '));
  const __m256i sign =
      _mm256_or_si256(_mm256_cmpeq_epi8(c, _mm256_set1_epi8('-')), _mm256_cmpeq_epi8(c, _mm256_set1_epi8('+')));
  const __m256i digit = _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(-128 + 10)),
                                          _mm256_add_epi8(c, _mm256_set1_epi8(static_cast<char>(0x80 - '0'))));
  __m256i good = _mm256_or_si256(_mm256_or_si256(blank, sign), digit);
  std::uint32_t point_lanes = 0;
  if (points) {
    const __m256i point = _mm256_cmpeq_epi8(c, _mm256_set1_epi8('.'));
    good = _mm256_or_si256(good, point);
    point_lanes = static_cast<std::uint32_t>(_mm256_movemask_epi8(point));
  }
  return {~static_cast<std::uint32_t>(_mm256_movemask_epi8(blank)),
          static_cast<std::uint32_t>(_mm256_movemask_epi8(sign)), point_lanes,
          ~static_cast<std::uint32_t>(_mm256_movemask_epi8(good))};
}

// As classify_baseline, 32 columns at a time.
__attribute__((target("avx2"), always_inline)) inline ColumnClasses classify_avx2(const char* line, int columns,
                                                                                  bool points) {
  if (columns == ROW_COLUMNS) {  // a full line, nearly every line
    const VectorClasses vectors[4] = {classify_thirty_two(line, points), classify_thirty_two(line + 32, points),
                                      classify_thirty_two(line + 64, points),
                                      classify_thirty_two(line + ROW_COLUMNS - 32, points)};
    return row_lanes::full_line_classes<32>(vectors);
  }
  ColumnClasses classes;
  if (columns < 32) {
    const row_lanes::ShortRow<32> row(line, columns);
    row_lanes::add_vector(classes, 0, classify_thirty_two(row.text, points));
    return classes;
  }
  int i = 0;
  for (; i + 32 <= columns; i += 32) row_lanes::add_vector(classes, i, classify_thirty_two(line + i, points));
  if (i < columns) row_lanes::add_vector(classes, columns - 32, classify_thirty_two(line + columns - 32, points));
  return classes;
}

// The classes of the columns of a row from `first`, up to 64 and no further than `columns`, as four words of bits:
// nonblank, sign, point, bad. A masked load reads nothing past the row.
struct WordClasses {
  std::uint64_t nonblank, sign, point, bad;
};

__attribute__((target("avx512f,avx512bw"), always_inline)) inline WordClasses classify_sixty_four(const char* line,
                                                                                                  int first,
                                                                                                  int columns,
                                                                                                  bool points) {
  const int in_word = std::clamp(columns - first, 0, 64);
  const __mmask64 row = in_word == 64 ? ~__mmask64{0} : (__mmask64{1} << in_word) - 1;
  const __m512i c = _mm512_maskz_loadu_epi8(row, line + first);
  const __mmask64 blank = _mm512_cmpeq_epi8_mask(c, _mm512_set1_epi8(' '));
  const __mmask64 sign =
      _mm512_cmpeq_epi8_mask(c, _mm512_set1_epi8('-')) | _mm512_cmpeq_epi8_mask(c, _mm512_set1_epi8('+'));
  const __mmask64 digit = _mm512_cmplt_epu8_mask(_mm512_sub_epi8(c, _mm512_set1_epi8('0')), _mm512_set1_epi8(10));
  const __mmask64 point = points ? _mm512_cmpeq_epi8_mask(c, _mm512_set1_epi8('.')) : 0;
  return {~blank & row, sign, point, ~(blank | sign | digit | point) & row};
}

// As classify_baseline, 64 columns at a time, the comparisons giving the bits at once.
__attribute__((target("avx512f,avx512bw"), always_inline)) inline ColumnClasses classify_avx512(const char* line,
                                                                                                int columns,
                                                                                                bool points) {
  const WordClasses low = classify_sixty_four(line, 0, columns, points);
  const WordClasses high = classify_sixty_four(line, 64, columns, points);
  return {{low.nonblank, high.nonblank}, {low.sign, high.sign}, {low.point, high.point}, {low.bad, high.bad}};
}
#else
// Never called: no build without SSE2 has AVX2.
ColumnClasses classify_avx2(const char* line, int columns, bool points) {
  return points ? row_lanes::classify_baseline<true>(line, columns)
                : row_lanes::classify_baseline<false>(line, columns);
}
ColumnClasses classify_avx512(const char* line, int columns, bool points) {
  return classify_avx2(line, columns, points);
}
#endif

}  // namespace

#if defined(IONOMONTH_ROW_LANES_SSE2)
#define IONOMONTH_AVX2_FUNCTION __attribute__((target("avx2")))
#define IONOMONTH_AVX512_FUNCTION __attribute__((target("avx512f,avx512bw")))
#else
#define IONOMONTH_AVX2_FUNCTION
#define IONOMONTH_AVX512_FUNCTION
#endif

template <>
IONOMONTH_AVX2_FUNCTION ColumnClasses classify_columns_avx2<false>(const char* line, int columns) noexcept {
  return classify_avx2(line, columns, false);
}

template <>
IONOMONTH_AVX2_FUNCTION ColumnClasses classify_columns_avx2<true>(const char* line, int columns) noexcept {
  return classify_avx2(line, columns, true);
}

template <>
IONOMONTH_AVX512_FUNCTION ColumnClasses classify_columns_avx512<false>(const char* line, int columns) noexcept {
  return classify_avx512(line, columns, false);
}

template <>
IONOMONTH_AVX512_FUNCTION ColumnClasses classify_columns_avx512<true>(const char* line, int columns) noexcept {
  return classify_avx512(line, columns, true);
}

}  // namespace ionomonth
