#include "fields/row_columns.h"

namespace ionomonth {

#if defined(IONOMONTH_SSE2_COLUMNS)
bool processor_has_avx2() noexcept {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#else
bool processor_has_avx2() noexcept { return false; }
#endif

template <>
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION ColumnClasses classify_columns_avx2<false>(std::string_view line,
                                                                                    int row_columns) noexcept {
  return classify_columns<false, VectorTier::AVX2>(line, row_columns);
}

template <>
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION ColumnClasses classify_columns_avx2<true>(std::string_view line,
                                                                                   int row_columns) noexcept {
  return classify_columns<true, VectorTier::AVX2>(line, row_columns);
}

[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION ExponentClasses classify_exponents_avx2(std::string_view line,
                                                                                 int row_columns) noexcept {
  return classify_exponents<VectorTier::AVX2>(line, row_columns);
}

}  // namespace ionomonth
