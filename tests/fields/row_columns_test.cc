#include "fields/row_columns.h"

#include <gtest/gtest.h>

#include <string>

namespace ionomonth {
namespace {

// The bits of the columns [first, last), without the column `except` (none when -1).
ColumnBits bits_of(int first, int last, int except = -1) {
  ColumnBits bits;
  for (int column = first; column < last; ++column) {
    if (column != except) (column < 64 ? bits.low : bits.high) |= std::uint64_t{1} << (column % 64);
  }
  return bits;
}

bool operator==(const ColumnBits& a, const ColumnBits& b) { return a.low == b.low && a.high == b.high; }

// Every byte at every column of rows as long as a vector, around its length and a full line: the vectors of every
// width sort it, and the columns around it, as its class says, and give nothing past the row.
// `classify` is classify_columns of one tier, named `tier`.
template <bool POINTS, typename Classify>
void expect_every_byte_sorted(Classify classify, const std::string& tier) {
  for (const int length : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 88, 100, 119, 120}) {
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      const bool blank = c == ' ', sign = c == '+' || c == '-', point = POINTS && c == '.';
      const bool good = blank || sign || point || (c >= '0' && c <= '9');
      for (int at = 0; at < length; ++at) {
        std::string line(static_cast<std::size_t>(length), '7');
        line[static_cast<std::size_t>(at)] = c;
        line += "x-.";  // past the row: never looked at
        const ColumnClasses classes = classify(line, length);
        const ColumnBits here = bits_of(at, at + 1), none;
        const std::string where =
            tier + ", byte " + std::to_string(byte) + " at " + std::to_string(at) + " of " + std::to_string(length);
        ASSERT_TRUE(classes.nonblank == bits_of(0, length, blank ? at : -1)) << where;
        ASSERT_TRUE(classes.sign == (sign ? here : none)) << where;
        ASSERT_TRUE(classes.point == (point ? here : none)) << where;
        ASSERT_TRUE(classes.bad == (good ? none : here)) << where;
      }
    }
  }
}

TEST(RowColumnsTest, EveryTierSortsEveryByteAtEveryColumn) {
  expect_every_byte_sorted<false>(classify_columns<false, VectorTier::BASELINE>, "baseline");
  expect_every_byte_sorted<true>(classify_columns<true, VectorTier::BASELINE>, "baseline");
  if (!processor_has_avx2()) GTEST_SKIP() << "the processor has no AVX2: the baseline alone is checked";
  expect_every_byte_sorted<false>(classify_columns_avx2<false>, "AVX2");
  expect_every_byte_sorted<true>(classify_columns_avx2<true>, "AVX2");
}

}  // namespace
}  // namespace ionomonth
