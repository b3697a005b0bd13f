// Reads one scaled ionogram record, group by group as its index announces, into the caller's record.
//
// A record is two "(40I3)" index lines giving group_index(1..80), then the lines of each group k whose entry
// group_index(k) is positive, in increasing order: groups 1..42 of the older layout, or groups 1..60 of an SAO 4
// record (ionogram_record.h gives both tables). A record is an SAO 4 record when entry 80 is 4 or more and the line
// where its group 3 begins in that layout, after group 1 and as many lines of group 2 as entry 2 says, begins with a
// preface (two capital letters, then seventeen digits); every other record is an older one, whatever its entry 80.
// In the older layout group 2 is one line of text whatever its entry; in SAO 4 its entry is its number of lines, and
// group 3 and groups 54 to 56 hold as many characters as their entries say, 120 to a line. Every other group holds
// group_index(k) values, as many to a line as its layout has fields, the last line holding the rest in its leftmost
// fields. Values past a group's capacity, and those of the groups that the record does not keep, are checked and
// dropped, so that a bad field is found wherever it stands and the next group starts where the file has it.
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
  // An index entry of an SAO 4 record that announces a group past those of that layout (entries 61 to 79): `error`
  // names the entry's columns, and `group` the entry.
  GROUP_PAST_LAYOUT,
  READ_FAILED,  // the file system reported an error; the source's read_error() tells which
};

// The field at which a record could not be read (BAD_FIELD, GROUP_PAST_LAYOUT), as the error message names it.
struct FieldError {
  long line_number = 0;  // counted from 1 in the file
  int column = 0;        // first column of the field, counted from 1
  FieldDescriptor descriptor{FieldKind::INTEGER, 0};
  FieldStatus status = FieldStatus::OK;  // BAD_FIELD: why its descriptor cannot take it
  std::string text;                      // the field's columns as they stand in the line
  int group = 0;                         // GROUP_PAST_LAYOUT: the group that the entry announces
};

// Reads the next record from `source` into `record`. On any result but RECORD the values read so far in this call
// stay in the record and the rest keep their earlier values; on BAD_FIELD and GROUP_PAST_LAYOUT `error` is filled.
[[nodiscard]] ReadResult read_ionogram_record(LineSource& source, IonogramRecord& record, FieldError& error);

}  // namespace ionomonth
