#include "fields/row_columns.h"

// The C library's header of processor features, where it compiles as C++ (not under clang: it names _Bool).
#if defined(IONOMONTH_SSE2_COLUMNS) && !defined(__clang__) && __has_include(<sys/platform/x86.h>)
#include <sys/platform/x86.h>
#define IONOMONTH_GLIBC_CPU_FEATURES 1
#endif

namespace ionomonth {

#if defined(IONOMONTH_GLIBC_CPU_FEATURES)
// What the C library found of the processor as the program was loaded (usable, the system saving the wide
// registers), without asking the processor again: each question (CPUID) is slow on a virtual machine, and the
// compiler's own run of them at start took a twentieth of an empty run's time.
bool processor_has_avx2() noexcept {
  static const bool has = CPU_FEATURE_ACTIVE(AVX2);
  return has;
}
#elif defined(IONOMONTH_SSE2_COLUMNS)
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
