#include "fields/row_columns.h"

#include "fields/block_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "fields/input_fields.h"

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

// The classes that a row of `length` columns, all '7' but `c` at column `at`, must have.
struct ExpectedClasses {
  ColumnClasses classes;
  ExponentClasses exponents;
};
template <bool POINTS>
ExpectedClasses expected_classes(char c, int at, int length) {
  const bool blank = c == ' ', sign = c == '+' || c == '-', point = POINTS && c == '.';
  const bool good = blank || sign || point || (c >= '0' && c <= '9');
  const bool letter = c == 'E' || c == 'e' || c == 'D' || c == 'd';
  const ColumnBits here = bits_of(at, at + 1), none;
  return {{bits_of(0, length, blank ? at : -1), sign ? here : none, c == '-' ? here : none, point ? here : none,
           good ? none : here},
          {letter ? here : none, c == '0' || c == '1' ? here : none}};
}

void expect_same_classes(const ColumnClasses& classes, const ColumnClasses& expected, const std::string& where) {
  ASSERT_TRUE(classes.nonblank == expected.nonblank) << where;
  ASSERT_TRUE(classes.sign == expected.sign) << where;
  ASSERT_TRUE(classes.minus == expected.minus) << where;
  ASSERT_TRUE(classes.point == expected.point) << where;
  ASSERT_TRUE(classes.bad == expected.bad) << where;
}

void expect_same_exponents(const ExponentClasses& exponents, const ExponentClasses& expected,
                           const std::string& where) {
  ASSERT_TRUE(exponents.letter == expected.letter) << where;
  ASSERT_TRUE(exponents.low_digit == expected.low_digit) << where;
}

// Every byte at every column of rows as long as a vector, around its length and a full line: the vectors of every
// width sort it, and the columns around it, as its class says, and give nothing past the row, the row alone on its
// line or inside a block that goes on past it. `classify` and `exponents` are classify_columns and classify_exponents
// of one tier, `block` and `block_exponents` classify_block_row and classify_block_exponents, named `tier`.
template <bool POINTS, typename Classify, typename Exponents, typename Block, typename BlockExponents>
void expect_every_byte_sorted(Classify classify, Exponents exponents, Block block, BlockExponents block_exponents,
                              const std::string& tier) {
  for (const int length : {0, 1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 88, 100, 119, 120}) {
    for (int byte = 0; byte < 256; ++byte) {
      const char c = static_cast<char>(byte);
      for (int at = 0; at < length; ++at) {
        std::string line(static_cast<std::size_t>(length), '7');
        line[static_cast<std::size_t>(at)] = c;
        const std::string in_block = line + "x-.E0 \n" + std::string(BLOCK_ROW_BYTES, '-');  // past the row
        line += "x-.E0";  // past the row: never looked at
        const ExpectedClasses expected = expected_classes<POINTS>(c, at, length);
        const std::string where =
            tier + ", byte " + std::to_string(byte) + " at " + std::to_string(at) + " of " + std::to_string(length);
        expect_same_classes(classify(line, length), expected.classes, where);
        expect_same_exponents(exponents(line, length), expected.exponents, where);
        expect_same_classes(block(in_block.data(), length), expected.classes, where + " inside a block");
        expect_same_exponents(block_exponents(in_block.data(), length), expected.exponents, where + " inside a block");
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

TEST(RowColumnsTest, EveryTierSortsEveryByteAtEveryColumn) {
  expect_every_byte_sorted<false>(
      classify_columns<false, VectorTier::BASELINE>, classify_exponents<VectorTier::BASELINE>,
      classify_block_row<false, VectorTier::BASELINE>, classify_block_exponents<VectorTier::BASELINE>, "baseline");
  expect_every_byte_sorted<true>(classify_columns<true, VectorTier::BASELINE>, classify_exponents<VectorTier::BASELINE>,
                                 classify_block_row<true, VectorTier::BASELINE>,
                                 classify_block_exponents<VectorTier::BASELINE>, "baseline");
  if (!processor_has_avx2()) GTEST_SKIP() << "the processor has no AVX2: the baseline alone is checked";
  expect_every_byte_sorted<false>(classify_columns_avx2<false>, classify_exponents_avx2, classify_block_row_avx2<false>,
                                  classify_block_exponents_avx2, "AVX2");
  expect_every_byte_sorted<true>(classify_columns_avx2<true>, classify_exponents_avx2, classify_block_row_avx2<true>,
                                 classify_block_exponents_avx2, "AVX2");
}

// Whether the classes of a row's columns show it plain: no sign, no bad character, and no point but in `points`.
bool is_plain(const ColumnClasses& classes, ColumnBits points) {
  return (classes.sign.low | classes.sign.high | classes.bad.low | classes.bad.high |
          (classes.point.low & ~points.low) | (classes.point.high & ~points.high)) == 0;
}

// A plain row inside a block: only digits and blanks, and points only where they may stand; told by every tier as the
// classes of its columns tell it, whatever follows the row in the block.
template <typename Plain>
void expect_plain_rows_told(Plain plain, const std::string& tier) {
  ColumnBits points;  // every eighth column, as F8.3 puts them
  for (int column = 4; column < 120; column += 8) (column < 64 ? points.low : points.high) |= 1ull << (column % 64);
  for (const int length : {1, 15, 16, 17, 31, 32, 33, 63, 64, 65, 96, 97, 112, 117, 119, 120}) {
    for (const char c : {' ', '0', '9', '.', '-', '+', 'E', '/', '\t', '\n', '\0'}) {
      for (int at = 0; at < length; at += 3) {
        std::string row(static_cast<std::size_t>(length), at % 2 == 0 ? ' ' : '5');
        row[static_cast<std::size_t>(at)] = c;
        const std::string in_block = row + "-.x\n" + std::string(BLOCK_ROW_BYTES, '-');
        const ColumnClasses classes = classify_columns<true, VectorTier::BASELINE>(row, length);
        const PlainColumns told = plain(in_block.data(), length, points);
        const std::string where = tier + ", '" + c + "' at " + std::to_string(at) + " of " + std::to_string(length);
        EXPECT_EQ(told.plain, is_plain(classes, points)) << where;
        EXPECT_EQ(told.nonblank, (classes.nonblank.low | classes.nonblank.high) != 0) << where;
      }
    }
  }
}

TEST(RowColumnsTest, EveryTierTellsAPlainRowInsideABlock) {
  expect_plain_rows_told(plain_block_row<true, VectorTier::BASELINE>, "baseline");
  if (!processor_has_avx2()) GTEST_SKIP() << "the processor has no AVX2: the baseline alone is checked";
  expect_plain_rows_told(plain_block_row_avx2, "AVX2");
}

// Whether an integer field is one that the signed test of a row takes: blanks, digits and signs, each sign with
// nothing but blanks before it and a digit right after it.
bool takes_signed_test(const std::string& field) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t k = 0; k < field.size(); ++k) {
    const char c = field[k];
    if (c == '-' || c == '+') {
      if (field.find_first_not_of(' ') != k || k + 1 == field.size() || !digit(field[k + 1])) return false;
    } else if (c != ' ' && !digit(c)) {
      return false;
    }
  }
  return true;
}

// Every field of WIDTH columns of blanks, digits, signs and a bad character, at the start, inside and at the end of
// rows of several lengths among fields that the test takes (negative values, or blanks): told as takes_signed_test
// tells, whatever follows the row in the block.
template <int WIDTH>
void expect_signed_rows_told() {
  const std::string others[] = {std::string(WIDTH, ' '), WIDTH == 2 ? "-7" : "-12"};
  std::string field(WIDTH, ' ');
  for (int shape = 0; shape < (WIDTH == 2 ? 25 : 125); ++shape) {
    for (int k = 0, rest = shape; k < WIDTH; ++k, rest /= 5) field[static_cast<std::size_t>(k)] = " 7-+x"[rest % 5];
    for (const int fields : {1, 5, 10, 11, 16, 20, 21, 22, 33, 40}) {
      if (fields * WIDTH > 120) continue;
      for (const int at : {0, fields / 2, fields - 1}) {
        for (const std::string& other : others) {
          std::string row;
          for (int j = 0; j < fields; ++j) row += j == at ? field : other;
          const std::string in_block = row + "-7\n" + std::string(BLOCK_ROW_BYTES, '-');
          const PlainColumns told = signed_integer_block_row_avx2<WIDTH>(in_block.data(), static_cast<int>(row.size()));
          const std::string where = "'" + field + "' as field " + std::to_string(at) + " of " + std::to_string(fields);
          EXPECT_EQ(told.plain, takes_signed_test(field)) << where;
          if (told.plain) {
            EXPECT_EQ(told.nonblank, row.find_first_not_of(' ') != std::string::npos) << where;
          }
        }
      }
    }
  }
}

TEST(RowColumnsTest, AVX2TellsASignedRowOfIntegersInsideABlock) {
  if (!processor_has_avx2()) GTEST_SKIP() << "the processor has no AVX2: no signed test to check";
  expect_signed_rows_told<2>();
  expect_signed_rows_told<3>();
}

// Whether a real field WIDTH wide is one that the exponent test of a row takes, column by column: a digit or a minus
// sign, a point, digits, the letter E, a sign and a digit (8 and 11 columns); two blanks or a blank and a minus sign,
// a digit, a point, twelve digits, E, a sign, 0 or 1 and a digit (20 columns).
bool takes_exponent_test(std::string_view field) {
  const std::string_view shape = field.size() == 8    ? "m.dddEsd"
                                 : field.size() == 11 ? "m.ddddddEsd"
                                                      : "bnd.ddddddddddddEsld";
  for (std::size_t k = 0; k < field.size(); ++k) {
    const char c = field[k];
    const bool digit = c >= '0' && c <= '9';
    const bool fits = shape[k] == 'd'   ? digit
                      : shape[k] == 'm' ? digit || c == '-'
                      : shape[k] == 'l' ? c == '0' || c == '1'
                      : shape[k] == 's' ? c == '+' || c == '-'
                      : shape[k] == 'b' ? c == ' '
                      : shape[k] == 'n' ? c == ' ' || c == '-'
                                        : c == shape[k];
    if (!fits) return false;
  }
  return true;
}

// Each column of fields of exponent form replaced in turn by each of a set of characters, the field at the start,
// inside and at the end of rows of several lengths among fields of exponent form: told as takes_exponent_test tells,
// whatever follows the row in the block; and every field of a row told is one that the single-field routine reads.
template <int WIDTH, int DECIMALS>
void expect_exponent_rows_told(const std::vector<std::string>& shapes) {
  for (const std::string& shape : shapes) {
    for (std::size_t k = 0; k <= shape.size(); ++k) {
      for (const char c : {' ', '0', '1', '2', '9', '.', 'E', 'e', 'D', '+', '-', ',', '/', 'x', '\0'}) {
        std::string field = shape;
        if (k < field.size()) field[k] = c;
        for (const int fields : {1, 2, 3, 4, 5, 6, 9, 10, 11, 14, 15}) {
          if (fields * WIDTH > 120) continue;
          for (const int at : {0, fields / 2, fields - 1}) {
            std::string row;
            for (int j = 0; j < fields; ++j)
              row += j == at ? field : shapes[static_cast<std::size_t>(j) % shapes.size()];
            const std::string in_block = row + "0.5E+1\n" + std::string(BLOCK_ROW_BYTES, 'x');
            const PlainColumns told = exponent_block_row_avx2<WIDTH>(in_block.data(), static_cast<int>(row.size()));
            const std::string where =
                "'" + field + "' as field " + std::to_string(at) + " of " + std::to_string(fields);
            EXPECT_EQ(told.plain, takes_exponent_test(field)) << where;
            if (!told.plain) continue;
            EXPECT_TRUE(told.nonblank) << where;
            float value = 0.0f;
            EXPECT_EQ(read_real_field(field, DECIMALS, value), FieldStatus::OK) << where;
          }
        }
      }
    }
  }
}

TEST(RowColumnsTest, AVX2TellsARowOfExponentFormsInsideABlock) {
  if (!processor_has_avx2()) GTEST_SKIP() << "the processor has no AVX2: no exponent test to check";
  expect_exponent_rows_told<8, 3>({"0.255E+2", "-.961E-0", "9.999E+9"});
  expect_exponent_rows_told<11, 6>({"0.238394E+3", "-.432406E-1", "9.999999E+9"});
  expect_exponent_rows_told<20, 12>({"  0.135023502961E+02", " -0.486147173518E+13", "  9.999999999999E+19"});
}

}  // namespace
}  // namespace ionomonth
