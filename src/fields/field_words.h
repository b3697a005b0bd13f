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

// The fields a row may hold for the row routines to take them without the single-field routines: blanks anywhere,
// and otherwise a sign, if any, before everything else; in an integer field digits after it, at least one when
// there is a sign; in a real field digits and at most one point, or nothing at all after the sign. Every such field
// is one that the single-field routines read, so a row without other fields is a row without an error. A field of
// another shape (an exponent, a bad character, a sign or point out of place) is irregular: it is read by the
// single-field routine, which decides.
//
// Returns the columns that make fields irregular in one word of whole fields (FieldWords), given the columns of each
// class there.
template <int WIDTH, bool REALS>
std::uint64_t irregular_columns(std::uint64_t nonblank, std::uint64_t sign, std::uint64_t point, std::uint64_t bad) {
  using Words = FieldWords<WIDTH>;
  const std::uint64_t first = Words::first_or_end(nonblank) & nonblank;
  std::uint64_t irregular = bad | (sign & ~first);  // a sign after the field's first nonblank column
  if constexpr (REALS) {
    irregular |= point & ~Words::first_or_end(point);  // a second point
  } else {
    // A sign with nothing after it: a field with a sign and no other nonblank column, marked in its last column.
    irregular |= Words::any_in_field(sign) & ~Words::any_in_field(nonblank & ~first);
  }
  return irregular;
}

// Bits of a row in its two words of whole fields (FieldWords).
using RowWords = std::array<std::uint64_t, 2>;

// The point's column of every field of a full row of reals WIDTH wide with DECIMALS decimals.
template <int WIDTH, int DECIMALS>
constexpr ColumnBits DESCRIPTOR_POINTS = [] {
  ColumnBits points;
  for (int column = WIDTH - DECIMALS - 1; column < LINE_COLUMNS; column += WIDTH) {
    (column < 64 ? points.low : points.high) |= std::uint64_t{1} << (column % 64);
  }
  return points;
}();

// Whether a row's classes show at once that no field is irregular, as in nearly every row that stations write: no
// sign, no bad character and no point but in `points_in_place` (DESCRIPTOR_POINTS, so at most one a field; none for
// integers, whose points are bad characters). False says nothing: irregular_fields decides.
inline bool is_plain_row(const ColumnClasses& classes, ColumnBits points_in_place = {}) {
  const std::uint64_t others = classes.sign.low | classes.sign.high | classes.bad.low | classes.bad.high |
                               (classes.point.low & ~points_in_place.low) |
                               (classes.point.high & ~points_in_place.high);
  return others == 0;
}

// The irregular fields of a row's two words, from the classes of its columns, and its points; with
// BLANKS_INSIDE_IRREGULAR, a field with a blank after its first nonblank column is irregular too, for the routines
// that read digits by their columns.
template <int WIDTH, bool REALS, bool BLANKS_INSIDE_IRREGULAR>
RowWords irregular_fields(const ColumnClasses& classes, RowWords* points = nullptr) {
  using Words = FieldWords<WIDTH>;
  RowWords words{};
  for (std::size_t w = 0; w < 2; ++w) {
    const auto word = [&](ColumnBits bits) { return w == 0 ? Words::first(bits) : Words::second(bits); };
    const std::uint64_t nonblank = word(classes.nonblank), point = word(classes.point);
    words[w] = irregular_columns<WIDTH, REALS>(nonblank, word(classes.sign), point, word(classes.bad));
    if constexpr (BLANKS_INSIDE_IRREGULAR) words[w] |= ~nonblank & Words::after_first(nonblank);
    if (points != nullptr) (*points)[w] = point;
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
