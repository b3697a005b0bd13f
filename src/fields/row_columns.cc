/*
 * Detects AVX2 once, fills the sorting's byte constants at compile time, and instantiates the AVX2
 * column sorting for integer and real rows, to be called only where processor_has_avx2() is true.
 */
#include "fields/row_columns.h"

#include <algorithm>

namespace ionomonth {

#if defined(IONOMONTH_SSE2_COLUMNS)
bool processor_has_avx2() noexcept {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

namespace column_sorting {
namespace {

constexpr LaneBytes make_lane_bytes() {
  LaneBytes bytes{};
  const auto fill = [](char(&lanes)[32], int value) { std::fill(lanes, lanes + 32, static_cast<char>(value)); };
  fill(bytes.blank, ' ');
  fill(bytes.plus, '+');
  fill(bytes.minus, '-');
  fill(bytes.point, '.');
  // Adding 80 modulo 256 takes '0'..'9' to -128..-119 as signed bytes and '/' to 127, so one
  // signed comparison, below signed_ten (-118), picks out the digits.
  fill(bytes.signed_digit_shift, 0x80 - '0');
  fill(bytes.signed_ten, -128 + 10);
  return bytes;
}

}  // namespace

constinit const LaneBytes LANE_BYTES = make_lane_bytes();

}  // namespace column_sorting
#else
bool processor_has_avx2() noexcept { return false; }
#endif

template <>
IONOMONTH_AVX2_FUNCTION ColumnClasses classify_columns_avx2<false>(std::string_view line, int row_columns) noexcept {
  return classify_columns<false, VectorTier::AVX2>(line, row_columns);
}

template <>
IONOMONTH_AVX2_FUNCTION ColumnClasses classify_columns_avx2<true>(std::string_view line, int row_columns) noexcept {
  return classify_columns<true, VectorTier::AVX2>(line, row_columns);
}

}  // namespace ionomonth
