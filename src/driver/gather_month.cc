#include "driver/gather_month.h"

#include <algorithm>
#include <cstring>

#include "reader/record_reader.h"
#include "report/log_line.h"
#include "store/calendar.h"

namespace ionomonth {
namespace {

// The month's name as the console message shows it: left-justified in ten columns ("May       ").
std::string padded_month_name(int month) {
  std::string name(month_name(month));
  name.resize(10, ' ');
  return name;
}

Status field_failure(const MonthLoop& loop, const FieldError& error) {
  std::string what = error.status == FieldStatus::OUT_OF_RANGE ? "is out of range" : "cannot be read";
  if (error.group != 0) {
    what = "announces group " + std::to_string(error.group) + "; SAO 4 records have groups 1 to " +
           std::to_string(SAO4_GROUP_COUNT);
  }
  return Status::failure("ionomonth: input file " + printable(loop.input_name) + ", line " +
                         std::to_string(error.line_number) + ", column " + std::to_string(error.column) + ": the " +
                         descriptor_text(error.descriptor) + " field \"" + printable(error.text) + "\" " + what);
}

Status read_failure(const MonthLoop& loop) {
  return Status::failure("ionomonth: cannot read input file " + printable(loop.input_name) + ": " +
                         std::strerror(loop.input.read_error()));
}

}  // namespace

void say_closing_line(const MonthLoop& loop) {
  if (!loop.chosen) return;
  const std::int64_t skipped = loop.month.other_months_skipped;
  say(loop.console, skipped == 1 ? std::string("1 record of another month was skipped")
                                 : std::to_string(skipped) + " records of other months were skipped");
}

namespace {

// Records made of blank lines only, read but not yet logged: they are records only if a line that is not blank
// follows them, for blank lines at the end of a file are no record. Such a record reads no group, so each of them
// repeats the sounding of the record before.
struct BlankRecords {
  std::int64_t first = 0;  // the number of the first of them, 0 for none
  RecordSounding sounding{};
};

// Logs and files the blank records that a line that is not blank has followed.
Status catch_up(const MonthLoop& loop, const LogWriter& write_log, const SoundingFiler& file, BlankRecords& blank,
                std::string& line) {
  for (std::int64_t number = blank.first; blank.first != 0 && number < loop.month.records_read; ++number) {
    line.clear();
    append_log_line(line, number, blank.sounding.time);
    if (Status s = write_log(line); !s.ok()) return s;
    file(blank.sounding);
  }
  blank.first = 0;
  return {};
}

}  // namespace

void file_record(const MonthLoop& loop, const RecordSounding& sounding) {
  MonthGathered& month = loop.month;
  const FilingOutcome outcome = file_sounding(loop.store, month, sounding.time,
                                              {sounding.values, sounding.flags, sounding.distance, &sounding.letters});
  switch (outcome.filing) {
    case Filing::STORED:
    case Filing::IMPOSSIBLE_TIME:
    case Filing::NEXT_MONTH:
      return;
    case Filing::OTHER_MONTH:
      if (loop.chosen) {
        ++month.other_months_skipped;
      } else {
        say(loop.console, std::string("   Data for mixed months, continuing for the Month of ") +
                              padded_month_name(month.report_month));
      }
      return;
    case Filing::DAY_FULL:
      if (!month.day_full_warned[outcome.day]) {
        month.day_full_warned[outcome.day] = true;
        say(loop.console, "Warning: day " + std::to_string(outcome.day) + " has more than " +
                              std::to_string(MAX_IONOGRAMS_PER_DAY) + " soundings; the later ones are not stored");
      }
      return;
  }
}

void choose_month(const MonthLoop& loop) {
  if (!loop.chosen) return;
  fix_month(loop.store, loop.month, static_cast<std::int16_t>(loop.chosen->year),
            static_cast<std::int16_t>(loop.chosen->month));
}

Status gather_month(const MonthLoop& loop, const LogWriter& write_log) {
  choose_month(loop);
  const SoundingFiler file = [&loop](const RecordSounding& sounding) { file_record(loop, sounding); };
  if (Status s = read_soundings(loop, write_log, file); !s.ok()) return s;
  say_closing_line(loop);
  return {};
}

Status read_soundings(const MonthLoop& loop, const LogWriter& write_log, const SoundingFiler& file, InputEnd end) {
  FieldError error;
  BlankRecords blank;
  std::string line;
  for (;;) {
    ++loop.month.records_read;
    const long lines_before = loop.input.line_number();
    const ReadResult result = read_ionogram_record(loop.input, loop.record, error);
    const bool holds_a_line = loop.input.last_non_blank_line() > lines_before;
    switch (result) {
      case ReadResult::RECORD:
        break;
      case ReadResult::END_OF_INPUT:
        if (holds_a_line) {
          if (Status s = catch_up(loop, write_log, file, blank, line); !s.ok()) return s;
          loop.month.cut_records.push_back(
              {std::string(loop.input_name), loop.month.records_read, loop.input.line_number()});
          return {};
        }
        if (blank.first != 0) loop.month.records_read = blank.first;  // the read that met the end
        // The next file's first record takes the number of the read that met this file's end.
        if (end == InputEnd::MORE_FILES) --loop.month.records_read;
        return {};
      case ReadResult::BAD_FIELD:
        return field_failure(loop, error);
      case ReadResult::READ_FAILED:
        return read_failure(loop);
    }
    if (!holds_a_line) {
      if (blank.first == 0) blank = {loop.month.records_read, record_sounding(loop.record)};
      continue;
    }
    if (Status s = catch_up(loop, write_log, file, blank, line); !s.ok()) return s;
    const RecordSounding sounding = record_sounding(loop.record);
    line.clear();
    append_log_line(line, loop.month.records_read, sounding.time);
    if (Status s = write_log(line); !s.ok()) return s;
    file(sounding);
  }
}

std::string input_warnings(const MonthGathered& month, bool name_files) {
  std::string warnings;
  for (const MonthGathered::CutRecord& cut : month.cut_records) {
    warnings += "ionomonth: warning: " +
                (name_files ? "input file " + printable(cut.file) + " ends" : std::string("the input ends")) +
                " inside record " + std::to_string(cut.record) + ", after line " + std::to_string(cut.last_line) +
                "; that record is not used\n";
  }
  return warnings;
}

std::string month_warnings(const MonthGathered& month, const MonthStore& store, bool name_files) {
  std::string warnings = input_warnings(month, name_files);
  if (stored_soundings(store) == 0) warnings += "ionomonth: warning: no sounding was stored; the report is empty\n";
  return warnings;
}

}  // namespace ionomonth
