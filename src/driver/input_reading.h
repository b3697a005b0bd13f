// What the ionogram loop reads an input file with, and what it counts over every input file of the run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "reader/ionogram_record.h"
#include "reader/line_source.h"
#include "reader/record_sounding.h"

namespace ionomonth {

// What the loop counts over every input file of the run, for the log and the warnings.
struct InputTally {
  // Every record read, rejected ones included, and the read that met the end of the last file.
  std::int64_t records_read = 0;
  // The input files read, those passed over not included.
  std::int64_t files_read = 0;
  // An input file that ended inside a record that holds a line that is not blank: the file, the number of that
  // record and the file's last line.
  struct CutRecord {
    std::string file;
    std::int64_t record;
    long last_line;
  };
  std::vector<CutRecord> cut_records;
  // A file of a folder whose first record tells that it holds no records, passed over: its name, and why.
  struct PassedOver {
    std::string file;
    std::string reason;              // "it holds no ionogram records"
    std::int64_t before_record = 0;  // the number that the next record read takes
  };
  std::vector<PassedOver> passed_over;
  // A folder's SAO.XML twins of text files that hold records, passed over unread (files/folder_twins.h).
  std::int64_t twins_passed_over = 0;
  // With --skip-damaged, each input file whose rest was left out from a record that could not be read.
  struct Damaged {
    // The message with which the run would have stopped, without the program's name, and how many of the file's
    // records were kept.
    std::string words;
    std::int64_t before_record;  // the number that the damaged record would have had, which the next record takes
  };
  std::vector<Damaged> damaged_files;
};

// The input file that the loop reads, and the record that it reads into, kept by the run for the whole run.
struct InputReading {
  LineSource& input;
  std::string_view input_name;  // as messages name the input file
  IonogramRecord& record;
  // One of a folder's files, which is passed over unless its first record tells that it holds records; a file named
  // by itself is read as it stands, and stops the run at a field that cannot be read.
  bool in_a_folder = false;
  // --skip-damaged: a record that cannot be read leaves out the rest of its file, instead of stopping the run.
  bool skip_damaged = false;
};

// Receives each log line; the log file is named and opened at its first line.
using LogWriter = std::function<Status(std::string_view line)>;

// Receives the sounding of each record read, in the order of the input, with the number that the log gives its
// record.
using SoundingFiler = std::function<void(const RecordSounding&, std::int64_t record)>;

// Whether more input files follow the one that the loop reads: their records are numbered on from its, and its end
// is no read of a record.
enum class InputEnd : std::uint8_t { LAST_FILE, MORE_FILES };

// The message of a read of `reading`'s input file that the file system failed.
[[nodiscard]] Status input_read_failure(const InputReading& reading);

// Notes in `tally` an input file whose rest is left out from a damaged record on, `failure` being the stop that the
// record would have been; the file's first record has the number `first_record`, and `kept` records came before the
// damaged one.
void leave_out_damaged_file(InputTally& tally, const Status& failure, std::int64_t first_record, std::int64_t kept);

// The words of the warnings of input_warnings, each without what warning_line puts around them.
[[nodiscard]] std::string cut_record_words(const InputTally::CutRecord& cut, bool name_files);
[[nodiscard]] std::string passed_over_words(const InputTally::PassedOver& file);

// The warnings of a run whose input files ended inside a record, were passed over or were left out from a damaged
// record on, one line each to go on standard error at its end; empty when every file ended cleanly. With
// `name_files`, for an input of several files, the warning of a record cut short names its file.
[[nodiscard]] std::string input_warnings(const InputTally& tally, bool name_files);

}  // namespace ionomonth
