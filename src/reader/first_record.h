// What the first record of a file tells of it: whether the file holds ionogram records. A station's folder may hold
// more than its soundings (a MANIFEST.txt, a README), and a shell pattern may hand a station file to an output: both
// are told apart by this one look at the first record, which a reading of the file then goes on from.
#pragma once

#include <cstdint>

#include "reader/ionogram_record.h"
#include "reader/line_source.h"
#include "reader/record_reader.h"

namespace ionomonth {

enum class FirstRecord : std::uint8_t {
  RECORDS,      // the file holds ionogram records
  NOTHING,      // no line that is not blank: an empty file, or one of blank lines only
  NOT_RECORDS,  // a field that no record holds, a record without its time stamp, or a first record cut short
};

// The verdict on a file from the first of its reads that holds a line that is not blank (`holds_a_line`) or that
// ends it: records of blank lines only, before it, read no group and tell nothing. RECORDS when that read gave a
// whole record, without error, that holds group 3 (its time stamp); NOTHING when the file ended with no line that is
// not blank; NOT_RECORDS otherwise, a failed read included.
[[nodiscard]] FirstRecord judge_first_record(ReadResult result, const IonogramRecord& record, bool holds_a_line);

// Reads `source` up to its first record that holds a line that is not blank, into `record`, and judges it; a source
// that begins as an SAO.XML document (reader/sao_xml_start.h) up to the end of its first SAORecord: RECORDS when
// that record reads whole and without error, NOT_RECORDS otherwise.
[[nodiscard]] FirstRecord look_at_first_record(LineSource& source, IonogramRecord& record);

}  // namespace ionomonth
