// The ionogram loop over an input file that is an SAO.XML document: each record of the document is numbered, logged
// and filed as a record of record lines is, and the file's end and its faults are told as theirs are.
#pragma once

#include "base/status.h"
#include "driver/input_reading.h"

namespace ionomonth {

// read_soundings for an input file that begins as SAO.XML (reader/sao_xml_start.h). A file that ends inside a
// record is noted in tally.cut_records, after the file's last line. A folder's file whose first record does not read
// whole and without error (reader/first_record.h) is noted in tally.passed_over and changes nothing else. Fails on an
// attribute that the month takes and that cannot be read, a root that is no record list, a document that is not
// well-formed (naming the line, the column and the parser's words), a failed read, and when `write_log` fails; with
// reading.skip_damaged the first three leave out the rest of the document instead (leave_out_damaged_file).
Status read_xml_soundings(const InputReading& reading, InputTally& tally, const LogWriter& write_log,
                          const SoundingFiler& file, InputEnd end);

}  // namespace ionomonth
