// The columns of a row of fields sorted into the classes that the rules of the row routines (input_rows.cc) tell
// apart, one bit per column, as many columns at a time as the machine's vector instructions take.
//
// Two ways of sorting give the same bits: SSE2, which every x86-64 has, sixteen columns at a time; and a plain loop,
// a column at a time, on other machines or when IONOMONTH_SCALAR is defined. A comparison of lanes gives one bit per
// lane in lane order, so the byte order of the machine does not matter.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__) && !defined(IONOMONTH_SCALAR)
#define IONOMONTH_ROW_LANES_SSE2 1
#include <emmintrin.h>
#endif

namespace ionomonth {

// A row's columns copied into a fixed number of whole vectors: the columns of its fields, then blanks, which is how
// a field cut by the end of the line reads.
class RowColumns {
 public:
  static constexpr int COLUMNS = 128;  // a line's 120 rounded up to whole vectors

  RowColumns(std::string_view line, int row_columns) {
    constexpr std::size_t LINE = 120;
    const std::size_t kept = line.size() < static_cast<std::size_t>(row_columns) ? line.size()
                                                                                  : static_cast<std::size_t>(row_columns);
    // Copies of fixed size, which the compiler writes out in place, wherever it can.
    if (kept == LINE) {
      std::memcpy(text_, line.data(), LINE);
      std::memset(text_ + LINE, ' ', COLUMNS - LINE);
    } else {
      std::memset(text_, ' ', COLUMNS);
      std::memcpy(text_, line.data(), kept);
    }
  }

  [[nodiscard]] const std::uint8_t* text() const { return text_; }
  // Column `i`, counted from 0.
  [[nodiscard]] std::uint8_t column(int i) const { return text_[i]; }

 private:
  alignas(32) std::uint8_t text_[COLUMNS];
};

// One bit per column of a row: bit i of `low` is column i (counted from 0), bit i of `high` column 64 + i.
struct ColumnBits {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
};

// The classes of a row's columns. `bad` holds the characters that no field without an exponent takes: all but
// blanks, signs, digits and, with points allowed, the point.
struct ColumnClasses {
  ColumnBits nonblank, sign, point, bad;
};

namespace row_lanes {

inline void add_bits(ColumnBits& bits, int first, std::uint32_t lanes) {
  (first < 64 ? bits.low : bits.high) |= std::uint64_t{lanes} << (first % 64);
}

#if defined(IONOMONTH_ROW_LANES_SSE2)
template <bool POINTS>
ColumnClasses classify_baseline(const RowColumns& row) {
  ColumnClasses classes;
  const __m128i blank_byte = _mm_set1_epi8(' '), minus = _mm_set1_epi8('-'), plus = _mm_set1_epi8('+');
  const __m128i point_byte = _mm_set1_epi8('.');
  // '0' .. '9' moved to the lowest ten signed bytes, so that one signed comparison finds the digits.
  const __m128i digit_shift = _mm_set1_epi8(static_cast<char>(0x80 - '0'));
  const __m128i digit_limit = _mm_set1_epi8(static_cast<char>(-128 + 10));
  for (int i = 0; i < RowColumns::COLUMNS; i += 16) {
    const __m128i c = _mm_load_si128(reinterpret_cast<const __m128i*>(row.text() + i));
    const __m128i blank = _mm_cmpeq_epi8(c, blank_byte);
    const __m128i sign = _mm_or_si128(_mm_cmpeq_epi8(c, minus), _mm_cmpeq_epi8(c, plus));
    const __m128i digit = _mm_cmplt_epi8(_mm_add_epi8(c, digit_shift), digit_limit);
    __m128i good = _mm_or_si128(_mm_or_si128(blank, sign), digit);
    if constexpr (POINTS) {
      const __m128i point = _mm_cmpeq_epi8(c, point_byte);
      good = _mm_or_si128(good, point);
      add_bits(classes.point, i, static_cast<std::uint32_t>(_mm_movemask_epi8(point)));
    }
    add_bits(classes.nonblank, i, ~static_cast<std::uint32_t>(_mm_movemask_epi8(blank)) & 0xFFFFu);
    add_bits(classes.sign, i, static_cast<std::uint32_t>(_mm_movemask_epi8(sign)));
    add_bits(classes.bad, i, ~static_cast<std::uint32_t>(_mm_movemask_epi8(good)) & 0xFFFFu);
  }
  return classes;
}
#else
template <bool POINTS>
ColumnClasses classify_baseline(const RowColumns& row) {
  ColumnClasses classes;
  for (int i = 0; i < RowColumns::COLUMNS; ++i) {
    const std::uint8_t c = row.column(i);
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

}  // namespace row_lanes

// The classes of every column of `row`; POINTS says whether a point is a character its fields take.
template <bool POINTS>
[[nodiscard]] ColumnClasses classify_columns(const RowColumns& row) {
  return row_lanes::classify_baseline<POINTS>(row);
}

}  // namespace ionomonth
