#include "driver/gather_month.h"

#include <cstdio>
#include <cstring>

#include "fields/output_fields.h"
#include "reader/record_reader.h"
#include "store/calendar.h"

namespace ionomonth {
namespace {

constexpr std::string_view MONTH_NAMES[] = {"",           "January   ", "February  ", "March     ", "April     ",
                                            "May       ", "June      ", "July      ", "August    ", "September ",
                                            "October   ", "November  ", "December  "};

// The letter stored beside a value: "/" for a flagged value (flag 0, or any flag but 1), a blank for flag 1.
char flag_letter(std::int16_t flag) { return flag == 1 ? ' ' : '/'; }

std::int16_t four_digit_year(int two_digit_year) {
  if (two_digit_year <= 49) return static_cast<std::int16_t>(2000 + two_digit_year);
  return static_cast<std::int16_t>(1900 + two_digit_year);
}

// The field's text as the message shows it: a byte that is not printable ASCII (a NUL, a CR, binary garbage), and
// the backslash itself, as \xHH, so that nothing of a hostile file reaches the operator's terminal as it stands.
std::string printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      shown += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    }
  }
  return shown;
}

Status field_failure(const RunState& run, const FieldError& error) {
  const std::string what = error.status == FieldStatus::OUT_OF_RANGE ? "is out of range" : "cannot be read";
  return Status::failure("ionomonth: input file " + run.files.input_name() + ", line " +
                         std::to_string(error.line_number) + ", column " + std::to_string(error.column) + ": the " +
                         descriptor_text(error.descriptor) + " field \"" + printable(error.text) + "\" " + what);
}

Status read_failure(RunState& run) {
  return Status::failure("ionomonth: cannot read input file " + run.files.input_name() + ": " +
                         std::strerror(run.files.input().read_error()));
}

Status write_log_line(RunState& run, const SoundingTime& time) {
  if (!run.files.log.is_open()) {
    std::string name;
    if (Status s = name_unasked_file(run.console, run.names, run.options.answers.log_file, LOG_UNIT, name); !s.ok()) return s;
    if (Status s = run.files.open_output(run.files.log, name); !s.ok()) return s;
  }
  std::string line;
  append_log_line(line, run.month.records_read, time);
  return run.files.log.write(line);
}

void store_sounding(RunState& run, const SoundingTime& time, int day, int slot) {
  MonthStore& store = *run.store;
  const IonogramRecord& record = *run.record;
  store.sounding_time[day][slot] = time.hour * 10000 + time.minute * 100 + time.second;
  const bool distance_3000 = record.scaled_values[24] == 3000.0f;
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    const bool stored = distance_3000 || !CHARACTERISTIC_CATALOGUE[static_cast<std::size_t>(k)].needs_distance_3000;
    store.values[k][day][slot] = stored ? scale_characteristic_value(k, record.scaled_values[k]) : NO_VALUE;
    store.letters[k][day][slot] = flag_letter(record.value_flags[k]);
  }
}

}  // namespace

SoundingTime decode_timestamp(const IonogramRecord& record) {
  const auto& d = record.timestamp_digits;
  return {four_digit_year(10 * d[1] + d[2]), static_cast<std::int16_t>(100 * d[3] + 10 * d[4] + d[5]),
          10 * d[6] + d[7], static_cast<std::int16_t>(10 * d[8] + d[9]), static_cast<std::int16_t>(10 * d[10] + d[11])};
}

// (5X,A,4I5)
void append_log_line(std::string& out, std::int32_t records_read, const SoundingTime& time) {
  append_blanks(out, 5);
  out += "ionogram #, yr,day,hour:";
  append_integer(out, records_read, 5);
  append_integer(out, time.year, 5);
  append_integer(out, time.day_of_year, 5);
  append_integer(out, time.hour, 5);
  out += '\n';
}

void file_sounding(RunState& run, const SoundingTime& time) {
  // A second above 59 is as impossible as such a minute; from 100 on (hex digits) it would also move the stored
  // hhmmss time into the next minute.
  if (time.day_of_year < 1 || time.day_of_year > 366 || time.hour > 23 || time.minute > 59 || time.second > 59) {
    return;
  }
  const CalendarDate date = day_of_year_to_date(time.year, time.day_of_year);
  if (date.day_of_month < 1 || date.day_of_month > MAX_DAYS) return;
  MonthGathered& month = run.month;
  MonthStore& store = *run.store;
  if (const std::optional<MonthChoice>& chosen = run.options.month;
      chosen && (time.year != chosen->year || date.month != chosen->month)) {
    ++month.other_months_skipped;
    return;
  }
  if (month.report_month == 0) month.report_month = date.month;
  if (date.month != month.report_month) {
    say(run.console, std::string("   Data for mixed months, continuing for the Month of ") +
                         std::string(MONTH_NAMES[month.report_month]));
    return;
  }
  month.report_year = time.year;
  store.days_in_month = date.month_length;
  int day = date.day_of_month;
  // From 23:55 a sounding serves the midnight of the next day, under which it is filed with its own clock time.
  if (time.hour == 23 && time.minute > 54) ++day;
  if (day > store.days_in_month) return;
  if (store.measurements_per_day[day] == MAX_IONOGRAMS_PER_DAY) {
    if (!month.day_full_warned[static_cast<std::size_t>(day)]) {
      month.day_full_warned[static_cast<std::size_t>(day)] = true;
      say(run.console, "Warning: day " + std::to_string(day) + " has more than " +
                           std::to_string(MAX_IONOGRAMS_PER_DAY) + " soundings; the later ones are not stored");
    }
    return;
  }
  const int slot = ++store.measurements_per_day[day];
  store_sounding(run, time, day, slot);
}

void choose_month(RunState& run) {
  const std::optional<MonthChoice>& chosen = run.options.month;
  if (!chosen) return;
  run.month.report_year = static_cast<std::int16_t>(chosen->year);
  run.month.report_month = static_cast<std::int16_t>(chosen->month);
  const int leap_day = chosen->month == 2 && chosen->year % 4 == 0 ? 1 : 0;
  run.store->days_in_month = static_cast<std::int16_t>(MONTH_LENGTHS[static_cast<std::size_t>(chosen->month)] + leap_day);
}

Status gather_month(RunState& run) {
  choose_month(run);
  FieldError error;
  for (;;) {
    ++run.month.records_read;
    switch (read_ionogram_record(run.files.input(), *run.record, error)) {
      case ReadResult::RECORD:
        break;
      case ReadResult::END_OF_INPUT:
        if (const std::optional<MonthChoice>& chosen = run.options.month) {
          char month[8];
          std::snprintf(month, sizeof month, "%04d-%02d", chosen->year, chosen->month);
          say(run.console, std::to_string(run.month.other_months_skipped) + " records of months other than " + month +
                               " were skipped");
        }
        return {};
      case ReadResult::BAD_FIELD:
        return field_failure(run, error);
      case ReadResult::READ_FAILED:
        return read_failure(run);
    }
    const SoundingTime time = decode_timestamp(*run.record);
    if (Status s = write_log_line(run, time); !s.ok()) return s;
    file_sounding(run, time);
  }
}

}  // namespace ionomonth
