// Reads one scaled ionogram record, group by group as its index announces, into the caller's record.
//
// A record is two "(40I3)" index lines giving group_index(1..80), then for k = 1..42 the lines of group k when
// group_index(k) > 0: group 2 is one line of text whatever its entry; every other group holds group_index(k)
// values, as many to a line as its layout has fields, the last line holding the rest in its leftmost fields. Values
// past a group's capacity, and those of the groups that the record does not keep, are checked and dropped, so that a
// bad field is found wherever it stands and the next group starts where the file has it.
#pragma once

#include <string>

#include "fields/input_fields.h"
#include "reader/ionogram_record.h"
#include "reader/line_source.h"

namespace ionomonth {

enum class ReadResult : unsigned char {
  RECORD,        // a whole record was read
  END_OF_INPUT,  // the input ended before the record was complete (or held no line at all)
  BAD_FIELD,     // a field its descriptor cannot take; `error` says which
  READ_FAILED,   // the file system reported an error; the source's read_error() tells which
};

// A field that could not be read, as the error message names it.
struct FieldError {
  long line_number = 0;  // counted from 1 in the file
  int column = 0;        // first column of the field, counted from 1
  FieldDescriptor descriptor{FieldKind::INTEGER, 0};
  FieldStatus status = FieldStatus::OK;
  std::string text;  // the field's columns as they stand in the line
};

// Reads the next record from `source` into `record`. On END_OF_INPUT, BAD_FIELD and READ_FAILED the values read so
// far in this call stay in the record and the rest keep their earlier values; on BAD_FIELD `error` is filled.
[[nodiscard]] ReadResult read_ionogram_record(LineSource& source, IonogramRecord& record, FieldError& error);

}  // namespace ionomonth
