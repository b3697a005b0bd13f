#include "driver/gather_month.h"

#include <cstring>
#include <memory>

#include "base/messages.h"
#include "base/printable.h"
#include "driver/gather_xml.h"
#include "reader/first_record.h"
#include "reader/record_reader.h"
#include "reader/sao_xml_start.h"
#include "report/log_line.h"

namespace ionomonth {
namespace {

// The stop at the field where `result`, BAD_FIELD or GROUP_PAST_LAYOUT, left a record.
Status field_failure(const InputReading& reading, ReadResult result, const FieldError& error) {
  std::string what = error.status == FieldStatus::OUT_OF_RANGE ? "is out of range" : "cannot be read";
  if (result == ReadResult::GROUP_PAST_LAYOUT) {
    what = "announces group " + std::to_string(error.group) + "; SAO 4 records have groups 1 to " +
           std::to_string(SAO4_GROUP_COUNT);
  }
  return Status::failure("input file " + printable(reading.input_name) + ", line " + std::to_string(error.line_number) +
                         ", column " + std::to_string(error.column) + ": the " + descriptor_text(error.descriptor) +
                         " field \"" + printable(error.text) + "\" " + what);
}

// Records made of blank lines only, read but not yet logged: they are records only if a line that is not blank
// follows them, for blank lines at the end of a file are no record. Such a record reads no group, so each of them
// repeats the sounding of the record before.
struct BlankRecords {
  std::int64_t first = 0;  // the number of the first of them, 0 for none
  RecordSounding sounding{};
};

// Logs and files the blank records that a line that is not blank has followed, the read numbered `read`.
Status catch_up(std::int64_t read, const LogWriter& write_log, const SoundingFiler& file, BlankRecords& blank,
                std::string& line) {
  for (std::int64_t number = blank.first; blank.first != 0 && number < read; ++number) {
    line.clear();
    append_log_line(line, number, blank.sounding.time);
    if (Status s = write_log(line); !s.ok()) return s;
    file(blank.sounding, number);
  }
  blank.first = 0;
  return {};
}

// Why a folder's file whose first record `result` tells that it holds no records is passed over.
std::string passed_over_reason(ReadResult result, const LineSource& input) {
  if (result != ReadResult::END_OF_INPUT) return "it holds no ionogram records";
  return "it ends inside its first record, after line " + std::to_string(input.line_number());
}

}  // namespace

Status read_soundings(const InputReading& reading, InputTally& tally, const LogWriter& write_log,
                      const SoundingFiler& file, InputEnd end) {
  if (reading.input.prefetch() && begins_as_sao_xml(reading.input.unread_bytes())) {
    return read_xml_soundings(reading, tally, write_log, file, end);
  }
  FieldError error;
  BlankRecords blank;
  std::string line;
  const std::int64_t read_before = tally.records_read;
  // The number of each read: tally.records_read takes it once the read is a record, or the read that met the end.
  std::int64_t read = read_before;
  ++tally.files_read;
  // A folder's file is judged by its first record that holds a line, or by its end; until then the record is kept as
  // it was, so that a file passed over leaves it so.
  bool judging = reading.in_a_folder;
  const std::unique_ptr<IonogramRecord> before_the_file =
      judging ? std::make_unique<IonogramRecord>(reading.record) : nullptr;
  // With --skip-damaged every read starts from a copy of the record as the last whole record left it, to go back to.
  const std::unique_ptr<IonogramRecord> before_the_record =
      reading.skip_damaged ? std::make_unique<IonogramRecord>() : nullptr;
  for (;;) {
    ++read;
    if (before_the_record) *before_the_record = reading.record;
    const long lines_before = reading.input.line_number();
    const ReadResult result = read_ionogram_record(reading.input, reading.record, error);
    const bool holds_a_line = reading.input.last_non_blank_line() > lines_before;
    if (judging && result != ReadResult::READ_FAILED && (holds_a_line || result != ReadResult::RECORD)) {
      judging = false;
      if (judge_first_record(result, reading.record, holds_a_line) == FirstRecord::NOT_RECORDS) {
        reading.record = *before_the_file;
        if (end == InputEnd::LAST_FILE) tally.records_read = read_before + 1;
        --tally.files_read;
        tally.passed_over.push_back(
            {std::string(reading.input_name), passed_over_reason(result, reading.input), read_before + 1});
        return {};
      }
    }
    switch (result) {
      case ReadResult::RECORD:
        break;
      case ReadResult::END_OF_INPUT:
        if (holds_a_line) {
          if (Status s = catch_up(read, write_log, file, blank, line); !s.ok()) return s;
          tally.records_read = read;
          tally.cut_records.push_back({std::string(reading.input_name), read, reading.input.line_number()});
          return {};
        }
        // The read that met the end is the first of the blank records there, which are none. The next file's first
        // record takes its number.
        tally.records_read = (blank.first != 0 ? blank.first : read) - (end == InputEnd::MORE_FILES ? 1 : 0);
        return {};
      case ReadResult::BAD_FIELD:
      case ReadResult::GROUP_PAST_LAYOUT:
        if (!reading.skip_damaged) return field_failure(reading, result, error);
        reading.record = *before_the_record;
        // Blank records before the damaged one are whole records of the file.
        if (Status s = catch_up(read, write_log, file, blank, line); !s.ok()) return s;
        leave_out_damaged_file(tally, field_failure(reading, result, error), read_before + 1, read - 1 - read_before);
        // The damaged record gets no number: the next file's first record takes it.
        tally.records_read = read - (end == InputEnd::MORE_FILES ? 1 : 0);
        return {};
      case ReadResult::READ_FAILED:
        return input_read_failure(reading);
    }
    if (!holds_a_line) {
      if (blank.first == 0) blank = {read, record_sounding(reading.record)};
      continue;
    }
    if (Status s = catch_up(read, write_log, file, blank, line); !s.ok()) return s;
    const RecordSounding sounding = record_sounding(reading.record);
    line.clear();
    append_log_line(line, read, sounding.time);
    if (Status s = write_log(line); !s.ok()) return s;
    file(sounding, read);
    tally.records_read = read;
  }
}

Status gather_month(RunFiles& files, IonogramRecord& record, bool skip_damaged, InputTally& tally,
                    const LogWriter& write_log, const SoundingFiler& file) {
  tally.twins_passed_over = files.twins_passed_over();
  for (;;) {
    const InputReading reading{files.input(), files.input_name(), record, files.input_in_a_folder(), skip_damaged};
    const InputEnd end = files.has_next_input() ? InputEnd::MORE_FILES : InputEnd::LAST_FILE;
    if (Status s = read_soundings(reading, tally, write_log, file, end); !s.ok()) return s;
    if (end == InputEnd::LAST_FILE) return {};
    if (Status s = files.next_input(); !s.ok()) return s;
  }
}

}  // namespace ionomonth
