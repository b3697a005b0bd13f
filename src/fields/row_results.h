// What the routines of rows and of a group's rows (input_rows.h) give, apart from them, for the templates that they
// are compiled from.
#pragma once

#include <cstddef>

#include "fields/input_fields.h"
#include "fields/line_columns.h"

namespace ionomonth {

// The widest row: a whole line of one-column fields.
inline constexpr int MAX_ROW_FIELDS = LINE_COLUMNS;

struct RowResult {
  int fields_read;     // fields 0 .. fields_read - 1 were read into values[0 .. fields_read)
  FieldStatus status;  // OK when fields_read is the count; otherwise why field fields_read cannot be read
};

// What the rows of a group at the start of a block of lines took.
struct BlockRows {
  int rows;           // the whole rows taken, each its line
  std::size_t bytes;  // the bytes they took, their line ends included
  int last_nonblank;  // the last of them (counted from 0) that holds more than blanks; -1 when none does
};

// A group whose rows are only checked: `values` fields of `width` columns, `per_line` to a line, the last line holding
// the rest; reals with `decimals`, integers with -1.
struct CheckedGroup {
  int width;
  int decimals;
  int per_line;
  int values;
};

// Where check_group_rows stopped: in groups[group] (`count` when all were taken), at its value `value`, a row's first.
struct GroupRows {
  int group;
  int value;
  BlockRows rows;  // all the rows taken, of every group
};

}  // namespace ionomonth
