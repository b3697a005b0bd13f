// Rows of like fields, as every line of a record holds them: `count` fields of one descriptor side by side from
// column 1 of a line, read left to right.
//
// A row reads exactly as the single-field routines of input_fields.h read its fields one after another: the same
// values, the same status for the same first field that cannot be read. Rows are what the record reader spends its
// time on, so the fields that stations write take a path of their own, a whole row of columns at a time: digits with
// or without a sign, blank fields, reals with their point where the descriptor puts it, elsewhere or nowhere, and
// lone signs and points. Only a rarer field (an exponent, a character that the descriptor cannot take, and in the
// read routines a blank among its digits) goes to the single-field routine, alone and in its turn. The check
// routines give the verdict of the read routines without converting or storing a value, for the groups whose values
// nothing uses; they take blanks anywhere in a field on the row path too. Nothing here allocates or throws.
#pragma once

#include <cstdint>
#include <string_view>

#include "fields/input_fields.h"
#include "fields/line_columns.h"

namespace ionomonth {

// The widest row: a whole line of one-column fields.
inline constexpr int MAX_ROW_FIELDS = LINE_COLUMNS;

struct RowResult {
  int fields_read;     // fields 0 .. fields_read - 1 were read into values[0 .. fields_read)
  FieldStatus status;  // OK when fields_read is the count; otherwise why field fields_read cannot be read
};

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

// The routines of rows above but read_hex_digit_row, as one tier of vector instructions compiles them: the reader's
// are those of the widest tier the processor has, chosen once as the program starts; the tests and the fields fuzzer
// run every tier the machine has against the single-field routines.
struct RowRoutines {
  RowResult (*read_integer)(std::string_view line, int width, int count, std::int16_t* values) noexcept;
  RowResult (*read_real)(std::string_view line, int width, int decimals, int count, float* values) noexcept;
  RowResult (*check_integer)(std::string_view line, int width, int count) noexcept;
  RowResult (*check_real)(std::string_view line, int width, int decimals, int count) noexcept;
};
// Every build and processor has the baseline (SSE2, or the plain loop of a build without it).
extern const RowRoutines BASELINE_ROW_ROUTINES;
// AVX2's, to be called only where processor_has_avx2() (fields/row_columns.h).
extern const RowRoutines AVX2_ROW_ROUTINES;

// Z1 fields, as read_hex_digit_field reads them. On failure values[fields_read ..] are left alone. `count` is at most
// MAX_ROW_FIELDS.
[[nodiscard]] RowResult read_hex_digit_row(std::string_view line, int count, std::int16_t* values) noexcept;

}  // namespace ionomonth
