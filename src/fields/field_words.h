// The rules of a row of like fields on the bits of its columns (row_columns.h): which fields have the shape that the
// row routines read by their columns, and which are irregular, to be read by the single-field routine, which decides.
//
// A row's fields are split over two words of 64 bits, each of whole fields from its bit 0: the fields that end in the
// first 64 columns, and the rest. So every rule of a field works on all the fields of a word at once, with additions
// and subtractions whose carries stay in each field, whatever the field's width. Nothing here reads a character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "fields/line_columns.h"
#include "fields/row_columns.h"

namespace ionomonth {

// The words of a row of fields WIDTH columns wide.
template <int WIDTH>
struct FieldWords {
  static constexpr int FIRST_FIELDS = 64 / WIDTH;   // the fields of the first word
  static constexpr int CUT = FIRST_FIELDS * WIDTH;  // the columns of the first word

  [[nodiscard]] static std::uint64_t first(ColumnBits bits) {
    if constexpr (CUT == 64) {
      return bits.low;
    } else {
      return bits.low & ((std::uint64_t{1} << CUT) - 1);
    }
  }
  [[nodiscard]] static std::uint64_t second(ColumnBits bits) {
    if constexpr (CUT == 64) {
      return bits.high;
    } else {
      return (bits.low >> CUT) | (bits.high << (64 - CUT));
    }
  }

  // Every column of the word's fields.
  static constexpr std::uint64_t COLUMNS = CUT == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << CUT) - 1;

  // The first and the last column of each field of the word.
  static constexpr std::uint64_t STARTS = [] {
    std::uint64_t starts = 0;
    for (int i = 0; i < CUT; i += WIDTH) starts |= std::uint64_t{1} << i;
    return starts;
  }();
  static constexpr std::uint64_t ENDS = STARTS << (WIDTH - 1);

  // The first column of `x` in each field, or the field's last column where `x` has none. Subtracting a field's first
  // column borrows up to its lowest column that is set, and no further, since the last column is set in every field.
  [[nodiscard]] static std::uint64_t first_or_end(std::uint64_t x) {
    const std::uint64_t guarded = x | ENDS;
    return guarded & ~(guarded - STARTS);
  }
  // The last column of each field in which `x` has a column. Adding the other columns of each field to its other
  // columns of `x` carries into the last one when any is set, and no further.
  [[nodiscard]] static std::uint64_t any_in_field(std::uint64_t x) {
    constexpr std::uint64_t OTHERS = ENDS - STARTS;  // every column of each field but its last
    return (((x & OTHERS) + OTHERS) | x) & ENDS;
  }
  // The columns of each field after its first column of `x` (none in a field without one).
  [[nodiscard]] static std::uint64_t after_first(std::uint64_t x) {
    const std::uint64_t first = first_or_end(x);
    return ((ENDS - first) | ENDS) & ~first;
  }
};

// Bits of a row in its two words of whole fields (FieldWords).
using RowWords = std::array<std::uint64_t, 2>;

// The classes of one word of whole fields, from a row's ColumnClasses (and ExponentClasses, for a row of reals that
// holds a letter). `bad` here leaves out the letters where `letter` holds them.
struct WordClasses {
  std::uint64_t nonblank = 0, sign = 0, point = 0, bad = 0, letter = 0, low_digit = 0;
};

// The fields a row may hold for the row routines to take them without the single-field routines. Blanks anywhere;
// a sign, if any, before everything else; in an integer field digits after it, at least one when there is a sign; in
// a real field digits and at most one point, or nothing at all after the sign; and, where `letter` holds the letters
// of exponents (the check routines), a real field may end in an exponent: the field's only letter, at least one
// digit before it, then at most a sign first and one or two digits, two only when the first is 0 or 1 (so that no
// field of up to 20 columns holds a value beyond the range of a float). Every such field is one that the single-field
// routines read, so a row without other fields is a row without an error. A field of another shape (another
// exponent, a bad character, a sign or point out of place) is irregular: it is read by the single-field routine,
// which decides.
//
// Returns the columns that make fields irregular in one word of whole fields (FieldWords).
template <int WIDTH, bool REALS>
std::uint64_t irregular_columns(const WordClasses& c) {
  using Words = FieldWords<WIDTH>;
  const std::uint64_t first = Words::first_or_end(c.nonblank) & c.nonblank;
  std::uint64_t irregular = c.bad;
  if constexpr (!REALS) {
    irregular |= c.sign & ~first;  // a sign after the field's first nonblank column
    // A sign with nothing after it: a field with a sign and no other nonblank column, marked in its last column.
    return irregular | (Words::any_in_field(c.sign) & ~Words::any_in_field(c.nonblank & ~first));
  } else {
    irregular |= c.point & ~Words::first_or_end(c.point);  // a second point
    if (c.letter == 0) return irregular | (c.sign & ~first);
    const std::uint64_t first_letter = Words::first_or_end(c.letter) & c.letter;
    const std::uint64_t exponent = Words::after_first(c.letter);  // the columns after each field's letter
    const std::uint64_t mantissa = Words::COLUMNS & ~exponent & ~first_letter;
    const std::uint64_t digits = c.nonblank & ~(c.sign | c.point | c.letter | c.bad);
    const std::uint64_t lettered = Words::any_in_field(c.letter);  // the last column of each field with a letter
    irregular |= (c.sign & mantissa & ~first) | (c.letter & exponent) | (c.point & exponent);
    irregular |= lettered & ~Words::any_in_field(digits & mantissa);  // no digit before the letter
    const std::uint64_t exponent_digits = digits & exponent, exponent_nonblank = c.nonblank & exponent;
    irregular |= lettered & ~Words::any_in_field(exponent_digits);  // none after it
    irregular |= c.sign & exponent & ~(Words::first_or_end(exponent_nonblank) & exponent_nonblank);
    const std::uint64_t first_digit = Words::first_or_end(exponent_digits) & exponent_digits;
    const std::uint64_t others = exponent_digits & ~first_digit;
    const std::uint64_t second_digit = Words::first_or_end(others) & others;
    irregular |= others & ~second_digit;  // a third digit
    return irregular | (Words::any_in_field(second_digit) & Words::any_in_field(first_digit & ~c.low_digit));
  }
}

// The point's column of every field of a full row of reals WIDTH wide with DECIMALS decimals.
template <int WIDTH, int DECIMALS>
constexpr ColumnBits DESCRIPTOR_POINTS = [] {
  ColumnBits points;
  for (int column = WIDTH - DECIMALS - 1; column < LINE_COLUMNS; column += WIDTH) {
    (column < 64 ? points.low : points.high) |= std::uint64_t{1} << (column % 64);
  }
  return points;
}();

// Word `w` (0 or 1) of whole fields WIDTH wide of `bits`.
template <int WIDTH>
std::uint64_t word_of(ColumnBits bits, std::size_t w) {
  return w == 0 ? FieldWords<WIDTH>::first(bits) : FieldWords<WIDTH>::second(bits);
}

// The irregular fields of a row's two words, from the classes of its columns; `exponents`, for the check routines of
// reals, holds the letters and digits of the row's exponents when it has a bad character (a letter among them), and
// is null otherwise, every letter then a bad character. With BLANKS_INSIDE_IRREGULAR, a field with a blank after its
// first nonblank column is irregular too, for the routines that read digits by their columns.
template <int WIDTH, bool REALS, bool BLANKS_INSIDE_IRREGULAR>
RowWords irregular_fields(const ColumnClasses& classes, const ExponentClasses* exponents = nullptr) {
  RowWords words{};
  for (std::size_t w = 0; w < 2; ++w) {
    WordClasses c{word_of<WIDTH>(classes.nonblank, w), word_of<WIDTH>(classes.sign, w),
                  word_of<WIDTH>(classes.point, w), word_of<WIDTH>(classes.bad, w)};
    if (exponents != nullptr) {
      c.letter = word_of<WIDTH>(exponents->letter, w);
      c.low_digit = word_of<WIDTH>(exponents->low_digit, w);
      c.bad &= ~c.letter;
    }
    words[w] = irregular_columns<WIDTH, REALS>(c);
    if constexpr (BLANKS_INSIDE_IRREGULAR) words[w] |= ~c.nonblank & FieldWords<WIDTH>::after_first(c.nonblank);
  }
  return words;
}

// The bits of field j of a row (counted from 0), bit k for its column k.
template <int WIDTH>
std::uint64_t field_bits(const RowWords& words, int j) {
  using Words = FieldWords<WIDTH>;
  constexpr std::uint64_t FIELD = (std::uint64_t{1} << WIDTH) - 1;
  const bool second = j >= Words::FIRST_FIELDS;
  const int k = second ? j - Words::FIRST_FIELDS : j;
  return (words[second ? 1 : 0] >> (k * WIDTH)) & FIELD;
}

// Whether field j of a row is irregular.
template <int WIDTH>
bool is_irregular(const RowWords& words, int j) {
  return field_bits<WIDTH>(words, j) != 0;
}

}  // namespace ionomonth
