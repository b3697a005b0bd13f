// Rows of like fields, as every line of a record holds them: `count` fields of one descriptor side by side from
// column 1 of a line, read left to right; and the rows of a group, line after line, at the start of a block of lines.
//
// A row reads exactly as the single-field routines of input_fields.h read its fields one after another: the same
// values, the same status for the same first field that cannot be read. Rows are what the record reader spends its
// time on, so the fields that stations write take a path of their own, a whole row of columns at a time: digits with
// or without a sign, blank fields, reals with their point anywhere or nowhere, lone signs and points, and in the check
// routines blanks anywhere in a field and the exponents that digisondes write (0.495E+3, -.272544E+3,
// 0.646000400000E+04). Only a rarer field (another exponent, a character that the descriptor cannot take, and in
// the read routines an exponent or a blank among the digits) goes to the single-field routine, alone and in its turn.
// The check routines give the verdict of the read routines without converting or storing a value, for the groups
// whose values nothing uses. Nothing here allocates or throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fields/input_fields.h"
#include "fields/line_columns.h"
#include "fields/row_results.h"

namespace ionomonth {

// Iw fields of `width` 1 .. 4 columns (so that every value fits 16 bits), as read_integer_field reads them. On failure
// values[fields_read ..] are left alone. `count` is at most MAX_ROW_FIELDS and `count` x `width` at most LINE_COLUMNS.
[[nodiscard]] RowResult read_integer_row(std::string_view line, int width, int count, std::int16_t* values) noexcept;

// Fw.d and Ew.dEe fields, as read_real_field reads them with `decimals`. On failure values[fields_read ..] are left
// alone. `count` x `width` is at most LINE_COLUMNS.
[[nodiscard]] RowResult read_real_row(std::string_view line, int width, int decimals, int count,
                                      float* values) noexcept;

// The verdict of read_integer_row and read_real_row on the same row, without the values: fields_read and status are
// what the read routine would return.
[[nodiscard]] RowResult check_integer_row(std::string_view line, int width, int count) noexcept;
[[nodiscard]] RowResult check_real_row(std::string_view line, int width, int decimals, int count) noexcept;

// Z1 fields, as read_hex_digit_field reads them. On failure values[fields_read ..] are left alone. `count` is at most
// MAX_ROW_FIELDS.
[[nodiscard]] RowResult read_hex_digit_row(std::string_view line, int count, std::int16_t* values) noexcept;

// The rows of a group of `values` fields of `width` columns (with `decimals`, for reals), `per_line` to a line and the
// last line holding the rest, at the start of `block`: the first `kept` values are read into target[0 .. kept), the
// others checked. A row is taken when its line is exactly as long as its fields (the next byte of the block is its
// LF, or the CR of its CR LF) and it reads without an error, exactly as the row routines above read its line, and
// when the block holds at least BLOCK_ROW_BYTES (block_columns.h) from its first column; the rows stop at the first
// that is not so, and the caller reads that line alone. A row that is not taken writes nothing. `kept` may be 0 and
// `target` null. Every descriptor of the record layouts is taken so; any other, none.
[[nodiscard]] BlockRows read_integer_rows(std::string_view block, int width, int per_line, int values, int kept,
                                          std::int16_t* target) noexcept;
[[nodiscard]] BlockRows read_real_rows(std::string_view block, int width, int decimals, int per_line, int values,
                                       int kept, float* target) noexcept;

// The rows of `count` groups that follow one another, groups[0] from its value `first_value` (a row's first), at the
// start of `block`: group after group, each row taken as read_integer_rows and read_real_rows take the rows they only
// check, the rows stopping where theirs would.
[[nodiscard]] GroupRows check_group_rows(std::string_view block, const CheckedGroup* groups, int count,
                                         int first_value) noexcept;

// The routines above but read_hex_digit_row, as one tier of vector instructions compiles them: the reader's are those
// of the widest tier the processor has, chosen once as the program starts; the tests and the fields fuzzer run every
// tier the machine has against the single-field routines.
struct RowRoutines {
  RowResult (*read_integer)(std::string_view line, int width, int count, std::int16_t* values) noexcept;
  RowResult (*read_real)(std::string_view line, int width, int decimals, int count, float* values) noexcept;
  RowResult (*check_integer)(std::string_view line, int width, int count) noexcept;
  RowResult (*check_real)(std::string_view line, int width, int decimals, int count) noexcept;
  BlockRows (*integer_rows)(std::string_view block, int width, int per_line, int values, int kept,
                            std::int16_t* target) noexcept;
  BlockRows (*real_rows)(std::string_view block, int width, int decimals, int per_line, int values, int kept,
                         float* target) noexcept;
  GroupRows (*checked_groups)(std::string_view block, const CheckedGroup* groups, int count, int first_value) noexcept;
};
// Every build and processor has the baseline (SSE2, or the plain loop of a build without it).
extern const RowRoutines BASELINE_ROW_ROUTINES;
// AVX2's, to be called only where processor_has_avx2() (fields/row_columns.h).
extern const RowRoutines AVX2_ROW_ROUTINES;

}  // namespace ionomonth
