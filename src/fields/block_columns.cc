/*
 * Gives the AVX2 tier of the block row tests compiled bodies that code not built for AVX2 can
 * call. Each routine passes its arguments unchanged to the forced-inline template, and flattening
 * draws in the helpers not forced inline. The caller must check processor_has_avx2() first and
 * provide BLOCK_ROW_BYTES readable bytes, even for a short row.
 */
#include "fields/block_columns.h"

namespace ionomonth {

template <>
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION ColumnClasses classify_block_row_avx2<false>(const char* at,
                                                                                      int columns) noexcept {
  return classify_block_row<false, VectorTier::AVX2>(at, columns);
}

template <>
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION ColumnClasses classify_block_row_avx2<true>(const char* at,
                                                                                     int columns) noexcept {
  return classify_block_row<true, VectorTier::AVX2>(at, columns);
}

[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION ExponentClasses classify_block_exponents_avx2(const char* at,
                                                                                       int columns) noexcept {
  return classify_block_exponents<VectorTier::AVX2>(at, columns);
}

// With POINTS fixed to true, an empty `points` makes a row holding any point not plain.
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION PlainColumns plain_block_row_avx2(const char* at, int columns,
                                                                           ColumnBits points) noexcept {
  return plain_block_row<true, VectorTier::AVX2>(at, columns, points);
}

template <>
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION PlainColumns signed_integer_block_row_avx2<2>(const char* at,
                                                                                       int columns) noexcept {
  return signed_integer_block_row<2, VectorTier::AVX2>(at, columns);
}

// "-12" passes, but "1-2" fails because a digit stands before the sign. In 120 columns the last
// vector starts at column 88, so its field mask starts at 88 % 3 = 1.
template <>
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION PlainColumns signed_integer_block_row_avx2<3>(const char* at,
                                                                                       int columns) noexcept {
  return signed_integer_block_row<3, VectorTier::AVX2>(at, columns);
}

// `nonblank` comes back true even when `plain` is false, so it counts only for a plain row.
template <>
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION PlainColumns exponent_block_row_avx2<8>(const char* at, int columns) noexcept {
  return exponent_block_row<8, VectorTier::AVX2>(at, columns);
}

template <>
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION PlainColumns exponent_block_row_avx2<11>(const char* at,
                                                                                  int columns) noexcept {
  return exponent_block_row<11, VectorTier::AVX2>(at, columns);
}

// The exponent's first digit must be 0 or 1: "E+02" passes, while "E+20" is left to the rules.
template <>
[[gnu::flatten]] IONOMONTH_AVX2_FUNCTION PlainColumns exponent_block_row_avx2<20>(const char* at,
                                                                                  int columns) noexcept {
  return exponent_block_row<20, VectorTier::AVX2>(at, columns);
}

}  // namespace ionomonth
