#include "fields/row_columns.h"

#if defined(IONOMONTH_ROW_LANES_SSE2)
#include <immintrin.h>
#endif

namespace ionomonth {
namespace {

#if defined(IONOMONTH_ROW_LANES_SSE2)
bool processor_has_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}
#else
bool processor_has_avx2() { return false; }
#endif

const bool HAVE_AVX2 = processor_has_avx2();

}  // namespace

// Before this is set, as in another file's static initializer, the lanes are BASELINE (0), which every build has.
RowLanes row_lanes_in_use = HAVE_AVX2 ? RowLanes::AVX2 : RowLanes::BASELINE;

bool row_lanes_available(RowLanes lanes) noexcept { return lanes == RowLanes::BASELINE || HAVE_AVX2; }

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
__attribute__((target("avx2"))) ColumnClasses classify_avx2(const char* line, int columns, bool points) {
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
#else
// Never called: no build without SSE2 has AVX2.
ColumnClasses classify_avx2(const char* line, int columns, bool points) {
  return points ? row_lanes::classify_baseline<true>(line, columns)
                : row_lanes::classify_baseline<false>(line, columns);
}
#endif

}  // namespace

template <bool POINTS>
ColumnClasses classify_columns_avx2(const char* line, int columns) noexcept {
  return classify_avx2(line, columns, POINTS);
}

template ColumnClasses classify_columns_avx2<false>(const char* line, int columns) noexcept;
template ColumnClasses classify_columns_avx2<true>(const char* line, int columns) noexcept;

}  // namespace ionomonth
