// The loops over the rows of a group at the start of a block of lines, for the routines of input_rows.h: the rows
// that are only checked, told plain at once or judged by the rules of their fields, and the rows of the kept groups,
// read into a scratch row. Templates that input_rows.cc compiles once for each tier. Not for use outside the fields
// room.
#pragma once

#include "fields/row_routines.h"

namespace ionomonth::block_rows {

using row_routines::read_integer_row_by_field;
using row_routines::read_real_row_by_field;
using row_routines::RowVerdict;

// The line end right after `columns` columns of the `left` bytes from `at`: its length (1 for LF, 2 for CR LF), or 0
// when none is there.
inline std::size_t line_end_after(const char* at, std::size_t left, std::size_t columns) {
  if (left <= columns) return 0;
  if (at[columns] == '\n') return 1;
  return at[columns] == '\r' && left > columns + 1 && at[columns + 1] == '\n' ? 2 : 0;
}

// The verdict on a row inside a block that is not plain, by the rules of its fields (DECIMALS -1 for integers).
template <int WIDTH, int DECIMALS, VectorTier TIER>
[[gnu::always_inline]] inline RowVerdict by_rules(const char* at, int count) {
  const row_routines::BlockRow<TIER> row{{at, static_cast<std::size_t>(count * WIDTH)}, count * WIDTH};
  if constexpr (DECIMALS < 0) {
    return row_routines::check_integer_row<WIDTH>(row, count);
  } else {
    return row_routines::check_real_row<WIDTH, DECIMALS>(row, count);
  }
}

// The rows of a group at the start of `block` that are only checked (read_integer_rows with nothing kept), each
// inside the block (BLOCK_ROW_BYTES): a plain row's verdict at once (row_columns.h), and a row of signed integers or,
// with EXPONENT_FORMS, of the exponent forms of digisondes told at once (block_columns.h); any other row's by by_rules.
template <int WIDTH, int DECIMALS, VectorTier TIER, bool EXPONENT_FORMS = false>
BlockRows checked_rows(std::string_view block, int per_line, int values) {
  constexpr bool REALS = DECIMALS >= 0;
  // The fields of a full line in the record layouts: as many as fill it, but for the 16 of F7.3, the 13 of E9.4E1 and
  // the 10 of F11.6.
  constexpr int FULL_LINE_FIELDS = WIDTH == 7 ? 16 : WIDTH == 9 ? 13 : WIDTH == 11 ? 10 : LINE_COLUMNS / WIDTH;
  constexpr ColumnBits POINTS = [] {
    if constexpr (REALS) {
      return DESCRIPTOR_POINTS<WIDTH, DECIMALS>;
    } else {
      return ColumnBits{};
    }
  }();
  BlockRows taken{0, 0, -1};
  const char* at = block.data();
  const char* const end = at + block.size();
  for (int i = 0; i < values; i += per_line) {
    const int fields = std::min(per_line, values - i);
    const auto columns = static_cast<std::size_t>(fields * WIDTH);
    const auto left = static_cast<std::size_t>(end - at);
    const std::size_t ending = line_end_after(at, left, columns);
    if (ending == 0 || left < BLOCK_ROW_BYTES) break;
    // A full line of the record layouts, nearly every row, with its columns a constant.
    const PlainColumns plain = fields == FULL_LINE_FIELDS
                                   ? plain_block_row<REALS, TIER>(at, FULL_LINE_FIELDS * WIDTH, POINTS)
                                   : plain_block_row<REALS, TIER>(at, static_cast<int>(columns), POINTS);
    bool nonblank = plain.nonblank;
    if (!plain.plain) {
      PlainColumns told{false, false};
      if constexpr (WIDTH == 2 || WIDTH == 3) {
        told = signed_integer_block_row<WIDTH, TIER>(at, static_cast<int>(columns));
      } else if constexpr (EXPONENT_FORMS && ((WIDTH == 8 && DECIMALS == 3) || (WIDTH == 11 && DECIMALS == 6) ||
                                              (WIDTH == 20 && DECIMALS == 12))) {
        told = exponent_block_row<WIDTH, TIER>(at, static_cast<int>(columns));
      }
      if (told.plain) {
        nonblank = told.nonblank;
      } else {
        const RowVerdict verdict = by_rules<WIDTH, DECIMALS, TIER>(at, fields);
        if (verdict.result.status != FieldStatus::OK) break;
        nonblank = verdict.nonblank;
      }
    }
    if (nonblank) taken.last_nonblank = taken.rows;
    ++taken.rows;
    at += columns + ending;
  }
  taken.bytes = static_cast<std::size_t>(at - block.data());
  return taken;
}

// The rows of a kept group at the start of `block`, each inside the block, read by `Read::read(line, fields, kept,
// values)`, a tier's read routine (ReadIntegers, ReadReals) into a scratch row, whose first `kept` values are wanted
// and kept once the row is taken: a read that fails has written the fields before the one it failed at.
template <typename Read, typename Value>
BlockRows kept_rows(std::string_view block, int width, int per_line, int values, int kept, Value* target) {
  BlockRows taken{0, 0, -1};
  const char* at = block.data();
  const char* const end = at + block.size();
  for (int i = 0; i < values; i += per_line) {
    const int fields = std::min(per_line, values - i);
    const auto columns = static_cast<std::size_t>(fields * width);
    const auto left = static_cast<std::size_t>(end - at);
    const std::size_t ending = line_end_after(at, left, columns);
    if (ending == 0 || left < BLOCK_ROW_BYTES) break;
    const std::string_view line(at, columns);
    Value scratch[MAX_ROW_FIELDS];
    const int kept_here = std::clamp(kept - i, 0, fields);
    const RowVerdict verdict = Read::read(line, fields, kept_here, scratch);
    if (verdict.result.status != FieldStatus::OK) break;
    row_routines::copy_values<Read::FULL_LINE>(target + i, scratch, kept_here);
    if (verdict.nonblank) taken.last_nonblank = taken.rows;
    ++taken.rows;
    at += columns + ending;
  }
  taken.bytes = static_cast<std::size_t>(at - block.data());
  return taken;
}

// The read routines of the rows inside a block of the kept groups; any other descriptor's fields one by one.
template <int WIDTH>
struct ReadIntegersByField {
  static constexpr int FULL_LINE = LINE_COLUMNS / WIDTH;
  static RowVerdict read(std::string_view line, int fields, int, std::int16_t* values) {
    return read_integer_row_by_field(line, WIDTH, fields, values);
  }
};

template <int WIDTH, int DECIMALS>
struct ReadRealsByField {
  static constexpr int FULL_LINE = LINE_COLUMNS / WIDTH;
  static RowVerdict read(std::string_view line, int fields, int, float* values) {
    return read_real_row_by_field(line, WIDTH, DECIMALS, fields, values);
  }
};

template <int WIDTH, VectorTier TIER>
struct ReadIntegers {
  static constexpr int FULL_LINE = LINE_COLUMNS / WIDTH;
  static RowVerdict read(std::string_view line, int fields, int, std::int16_t* values) {
    return row_routines::read_integer_row<WIDTH, TIER>(row_routines::BlockRow<TIER>{line, WIDTH * fields}, fields,
                                                       values);
  }
};

template <int WIDTH, int DECIMALS, VectorTier TIER>
struct ReadReals {
  static constexpr int FULL_LINE = LINE_COLUMNS / WIDTH;
  static RowVerdict read(std::string_view line, int fields, int converted, float* values) {
    return row_routines::read_real_row<WIDTH, DECIMALS>(row_routines::BlockRow<TIER>{line, WIDTH * fields}, fields,
                                                        values, converted);
  }
};

// The rows that checked_rows takes of `group` from `value` on, for its width and decimals; none for a descriptor that
// no record layout has. EXPONENT_FORMS in the run of groups that are only checked, where an SAO 4 record's rows of
// exponent form are; the kept groups' loops leave those to the rules, their code as small as it was.
template <VectorTier TIER, bool EXPONENT_FORMS = false>
[[gnu::always_inline]] inline BlockRows checked_rows_of(const CheckedGroup& group, std::string_view block, int value) {
  const int values = group.values - value, per_line = group.per_line, decimals = group.decimals;
  switch (group.width) {
    case 1:
      if (decimals < 0) return checked_rows<1, -1, TIER>(block, per_line, values);
      break;
    case 2:
      if (decimals < 0) return checked_rows<2, -1, TIER>(block, per_line, values);
      break;
    case 3:
      if (decimals < 0) return checked_rows<3, -1, TIER>(block, per_line, values);
      break;
    case 6:
      if (decimals == 3) return checked_rows<6, 3, TIER>(block, per_line, values);
      break;
    case 7:
      if (decimals == 3) return checked_rows<7, 3, TIER>(block, per_line, values);
      break;
    case 8:
      if (decimals == 3) return checked_rows<8, 3, TIER, EXPONENT_FORMS>(block, per_line, values);
      break;
    case 9:
      if (decimals == 4) return checked_rows<9, 4, TIER>(block, per_line, values);
      break;
    case 11:
      if (decimals == 6) return checked_rows<11, 6, TIER, EXPONENT_FORMS>(block, per_line, values);
      break;
    case 20:
      if (decimals == 12) return checked_rows<20, 12, TIER, EXPONENT_FORMS>(block, per_line, values);
      break;
    default:
      break;
  }
  return {0, 0, -1};
}

}  // namespace ionomonth::block_rows
