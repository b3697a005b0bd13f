#include "fields/row_columns.h"

#include <gtest/gtest.h>

#include <string>

namespace ionomonth {
namespace {

bool bit(const ColumnBits& bits, int column) {
  const std::uint64_t word = column < 64 ? bits.low : bits.high;
  return ((word >> (column % 64)) & 1) != 0;
}

// Every byte at every column of rows as long as a vector, around its length and a full line: the vectors of every width
// sort it, and the columns around it, as its class says, and give nothing past the row.
template <bool POINTS>
void expect_every_byte_sorted(RowLanes lanes) {
  const char* what = lanes == RowLanes::AVX2 ? "AVX2" : "baseline";
  for (const int length : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 88, 100, 119, 120}) {
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      const bool blank = c == ' ', sign = c == '+' || c == '-', point = POINTS && c == '.';
      const bool good = blank || sign || point || (c >= '0' && c <= '9');
      for (int at = 0; at < length; ++at) {
        std::string line(static_cast<std::size_t>(length), '7');
        line[static_cast<std::size_t>(at)] = c;
        line += "x-.";  // past the row: never looked at
        const ColumnClasses classes = classify_columns<POINTS>(line, length);
        for (int column = 0; column < 128; ++column) {
          const bool here = column == at, in_row = column < length;
          const std::string where = std::string(what) + ", byte " + std::to_string(byte) + " at " + std::to_string(at) +
                                    " of " + std::to_string(length) + ", column " + std::to_string(column);
          ASSERT_EQ(bit(classes.nonblank, column), here ? !blank : in_row) << where;
          ASSERT_EQ(bit(classes.sign, column), here && sign) << where;
          ASSERT_EQ(bit(classes.point, column), here && point) << where;
          ASSERT_EQ(bit(classes.bad, column), here && !good) << where;
        }
      }
    }
  }
}

TEST(RowColumnsTest, EveryLaneWidthSortsEveryByteAtEveryColumn) {
  for (const RowLanes lanes : {RowLanes::BASELINE, RowLanes::AVX2}) {
    if (!use_row_lanes(lanes)) continue;
    expect_every_byte_sorted<false>(lanes);
    expect_every_byte_sorted<true>(lanes);
  }
  static_cast<void>(use_row_lanes(RowLanes::AVX2));
}

}  // namespace
}  // namespace ionomonth
