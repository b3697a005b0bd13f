// The ionogram loop: reads the input record by record to its end, logs every record, and has each sounding filed in
// the month store (file_sounding), saying on the console what the operator must know of the soundings not stored.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/console.h"
#include "cli/options.h"
#include "cli/status.h"
#include "reader/ionogram_record.h"
#include "reader/line_source.h"
#include "reader/record_sounding.h"
#include "store/month_store.h"
#include "store/one_based.h"

namespace ionomonth {

// What the ionogram loop leaves for the report: the month gathered (report_year and report_month, 0 while no
// sounding fixed them) and what the closing messages and warnings tell.
struct MonthGathered : MonthIdentity {
  std::int64_t records_read = 0;  // every record read, rejected ones and the read that met the end included
  // Days on which a sounding found every slot taken, so that the warning is printed once per day.
  OneBased<bool, MAX_DAYS> day_full_warned{};
  std::int64_t other_months_skipped = 0;  // with a month chosen on the command line
  // Each input file that ended inside a record that holds a line that is not blank: the file, the number of that
  // record and the file's last line.
  struct CutRecord {
    std::string file;
    std::int64_t record;
    long last_line;
  };
  std::vector<CutRecord> cut_records;
};

// What the loop reads and fills, each owned by the caller for the whole run.
struct MonthLoop {
  Console& console;
  LineSource& input;
  std::string_view input_name;  // as messages name the input file
  IonogramRecord& record;
  MonthStore& store;
  MonthGathered& month;
  const std::optional<MonthChoice>& chosen;  // the month that --month chose
};

// Receives each log line; the log file is named and opened at its first line.
using LogWriter = std::function<Status(std::string_view line)>;

// Has the sounding of a record filed in the store, and says on the console what became of it where the operator
// must know: the mixed-months message for a record of another month (counted instead, with a chosen month), and the
// first sounding that finds a day full.
void file_record(const MonthLoop& loop, const RecordSounding& sounding);

// With a month chosen on the command line, fixes the month gathered before the first record: its year, number and
// length, whatever the records hold.
void choose_month(const MonthLoop& loop);

// With a month chosen on the command line, the closing line after the last record: how many records of other
// months were skipped.
void say_closing_line(const MonthLoop& loop);

// Runs the loop from the first record to the end of the input of one file: choose_month, every record filed by
// file_record, say_closing_line. Blank lines at the end of the input are no record. Fails on a field that cannot be
// read, on a failed read, and when `write_log` fails.
Status gather_month(const MonthLoop& loop, const LogWriter& write_log);

// Whether more input files follow the one a loop reads: their records are numbered on from its, and its end is
// no read of a record.
enum class InputEnd : std::uint8_t { LAST_FILE, MORE_FILES };

// Receives the sounding of each record read, in the order of the input.
using SoundingFiler = std::function<void(const RecordSounding&)>;

// The loop of gather_month over one input file, reading, logging and counting (in loop.month) every record as it
// does, but handing each sounding to `file` instead of filing it in loop.store, which it leaves alone; it fixes no
// month beforehand and says nothing on the console. The end of the file is the end of a record: a record cut there
// is noted in loop.month.cut_records, and blank lines there are no record.
Status read_soundings(const MonthLoop& loop, const LogWriter& write_log, const SoundingFiler& file,
                      InputEnd end = InputEnd::LAST_FILE);

// The warnings of a run whose input files ended inside a record, one line each to go on standard error at its end;
// empty when every file ended cleanly. With `name_files`, for an input of several files, each names its file.
[[nodiscard]] std::string input_warnings(const MonthGathered& month, bool name_files = false);

// The warnings of a run that gathered `month` into `store`, one line each, to go on standard error at its end: an
// input file ended inside a record (input_warnings), or no sounding was stored.
[[nodiscard]] std::string month_warnings(const MonthGathered& month, const MonthStore& store, bool name_files = false);

}  // namespace ionomonth
