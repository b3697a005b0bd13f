#include "fields/row_columns.h"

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

#if defined(IONOMONTH_ROW_LANES_SSE2)
namespace row_lanes {
namespace {

constexpr LaneBytes make_lane_bytes() {
  LaneBytes bytes{};
  const auto fill = [](char(&lanes)[64], int value) { std::fill(lanes, lanes + 64, static_cast<char>(value)); };
  fill(bytes.blank, ' ');
  fill(bytes.plus, '+');
  fill(bytes.minus, '-');
  fill(bytes.point, '.');
  fill(bytes.all_but_bit_1, ~2);
  fill(bytes.zero, '0');
  fill(bytes.ten, 10);
  fill(bytes.signed_digit_shift, 0x80 - '0');
  fill(bytes.signed_ten, -128 + 10);
  return bytes;
}

}  // namespace

constinit const LaneBytes LANE_BYTES = make_lane_bytes();

}  // namespace row_lanes
#endif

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

template <>
IONOMONTH_AVX2_FUNCTION ColumnClasses classify_columns_avx2<false>(const char* line, int columns) noexcept {
  return classify_columns_with<false, RowLanes::AVX2>(line, columns);
}

template <>
IONOMONTH_AVX2_FUNCTION ColumnClasses classify_columns_avx2<true>(const char* line, int columns) noexcept {
  return classify_columns_with<true, RowLanes::AVX2>(line, columns);
}

template <>
IONOMONTH_AVX512_FUNCTION ColumnClasses classify_columns_avx512<false>(const char* line, int columns) noexcept {
  return classify_columns_with<false, RowLanes::AVX512>(line, columns);
}

template <>
IONOMONTH_AVX512_FUNCTION ColumnClasses classify_columns_avx512<true>(const char* line, int columns) noexcept {
  return classify_columns_with<true, RowLanes::AVX512>(line, columns);
}

}  // namespace ionomonth
