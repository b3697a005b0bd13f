/*
 * Words what went wrong while the input was read, for the readers of record lines and of SAO.XML
 * alike. A failed read becomes a Status that stops the run, whereas a damaged file is noted in the
 * tally and reading goes on. input_warnings later turns the tally's notes into warning lines.
 */
#include "driver/input_reading.h"

#include <cstring>

#include "base/messages.h"
#include "base/printable.h"

namespace ionomonth {

Status input_read_failure(const InputReading& reading) {
  return Status::failure("cannot read input file " + printable(reading.input_name) + ": " +
                         std::strerror(reading.input.read_error()));
}

// `kept` counts the file's whole records before the damage, so first_record + kept is the number
// the damaged one would have had: first record 11 with 4 kept gives 15.
void leave_out_damaged_file(InputTally& tally, const Status& failure, std::int64_t first_record, std::int64_t kept) {
  tally.damaged_files.push_back({failure.text() + "; the file is left out from that record on, " +
                                     std::to_string(kept) + (kept == 1 ? " record kept" : " records kept"),
                                 first_record + kept});
}

std::string cut_record_words(const InputTally::CutRecord& cut, bool name_files) {
  return (name_files ? "input file " + printable(cut.file) + " ends" : std::string("the input ends")) +
         " inside record " + std::to_string(cut.record) + ", after line " + std::to_string(cut.last_line) +
         "; that record is not used";
}

std::string passed_over_words(const InputTally::PassedOver& file) {
  return "passed over " + printable(file.file) + ": " + file.reason;
}

// Warnings are grouped by kind, not by the order of the files; with nothing noted the text is
// empty.
std::string input_warnings(const InputTally& tally, bool name_files) {
  std::string warnings;
  for (const InputTally::CutRecord& cut : tally.cut_records)
    warnings += warning_line(cut_record_words(cut, name_files));
  for (const InputTally::PassedOver& file : tally.passed_over) warnings += warning_line(passed_over_words(file));
  for (const InputTally::Damaged& damaged : tally.damaged_files) warnings += warning_line(damaged.words);
  return warnings;
}

}  // namespace ionomonth
