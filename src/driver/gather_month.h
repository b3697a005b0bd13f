// The ionogram loop: reads every input file of the run in turn, as one input, each to its end, logs every record, and
// hands each record's sounding on, to be filed in a month of the run (driver/month_runs.h).
#pragma once

#include "base/status.h"
#include "driver/input_reading.h"
#include "driver/run_files.h"

namespace ionomonth {

// Reads every input file of `files` in turn (read_soundings), from the one open now, the next file's records
// numbered on from the last one's, into `record`, kept for the whole run; with `skip_damaged` (--skip-damaged) a
// record that cannot be read leaves out the rest of its file. Counts in `tally` what it read, the SAO.XML twins that
// the input listing passed over among it. Fails at the first failure of a file, or of `write_log`.
Status gather_month(RunFiles& files, IonogramRecord& record, bool skip_damaged, InputTally& tally,
                    const LogWriter& write_log, const SoundingFiler& file);

// Reads the records of one input file to its end, counting each in `tally`, writing its log line and handing its
// sounding to `file`: the records of its lines, or of its SAO.XML document where it begins as one
// (driver/gather_xml.h). Blank lines at the end of the file are no record; a record that the file's end cuts, when it
// holds a line that is not blank, is noted in tally.cut_records. A folder's file whose first record tells that it
// holds no records (reader/first_record.h) is noted in tally.passed_over and changes nothing else: no record is
// numbered, logged or filed, and `reading.record` is left as the file found it. Fails on a field that cannot be read,
// on a failed read, and when `write_log` fails. With reading.skip_damaged a field that cannot be read leaves out the
// rest of the file instead, from its record on (leave_out_damaged_file): that record gets no number and no log line,
// and `reading.record` is left as the last whole record left it.
Status read_soundings(const InputReading& reading, InputTally& tally, const LogWriter& write_log,
                      const SoundingFiler& file, InputEnd end = InputEnd::LAST_FILE);

}  // namespace ionomonth
