// The months that a run gathers, each a MonthRun with its store. A run of one month holds the one that --month
// chooses, or that of the first sounding filed, and skips the soundings of other months; a pass over every month of
// the input (--each-month) holds each month from its first sounding on, since a record of any month may come anywhere
// in the input. Both kinds of run file their soundings and write their months through the same steps: the kind shows
// only in which months are held, and in the names that the plan gives each month's outputs (outputs/name_plan.h).
#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/options.h"
#include "console/console.h"
#include "driver/month_station.h"
#include "reader/record_sounding.h"
#include "store/month_store.h"
#include "store/one_based.h"

namespace ionomonth {

// One month that a run gathers.
struct MonthRun {
  // A month fixed before the first sounding (`fixed`), or, without it, fixed by the first sounding filed.
  explicit MonthRun(std::optional<MonthChoice> fixed);

  std::optional<MonthChoice> chosen;
  std::unique_ptr<MonthStore> store;
  MonthIdentity month;                         // the year and month gathered, 0 while no sounding fixed them
  OneBased<bool, MAX_DAYS> day_full_warned{};  // so that the warning of a full day is said once per day
  std::int64_t other_months_skipped = 0;       // records of other months, with a month chosen
  MonthStation station;                        // the constants of its soundings, which its header shows
};

// A record that fails a --strict run, as the message names it: its number, and what became of it.
struct StrictCause {
  std::int64_t record;
  std::string words;  // "record 3 of input file a.sao has an impossible date or time"
};

// What became of the soundings of a run's records, for its closing lines: every record logged, and those left out
// for a reason that a station must hear of. A sounding from 23:55 on the last day of a month, which serves the next
// month's first midnight, is left out of a month of its own accord and is not counted.
struct FilingTally {
  std::int64_t records = 0;                                  // every record logged, and so filed
  std::map<std::pair<int, int>, std::int64_t> other_months;  // (year, month) they are filed under: their count
  std::int64_t impossible_times = 0;
  std::int64_t days_full = 0;                // soundings that found their day full
  std::int64_t distances_taken_as_3000 = 0;  // RecordSounding::distance_taken_as_3000
  // The first record left out for a reason that fails a --strict run: an impossible time, a full day, and another
  // month than the one month of a run that neither --month nor --each-month chose.
  std::optional<StrictCause> first_strict_cause;
};

class MonthRuns {
 public:
  // A run of one month: the one chosen, or, without it, that of the first sounding filed. The one month is held,
  // and written, whether or not a sounding comes.
  static MonthRuns one_month(const Options& options);
  // A pass over every month of the input, each named by the patterns of `options` with its YYYY-MM.
  static MonthRuns every_month(const Options& options);

  // The month that a sounding at `time` goes to: the one month, whatever the time; in a pass, the month it is filed
  // under, held from its first sounding on; none, in a pass, for a time stamp that no date or clock has.
  MonthRun* month_for(const SoundingTime& time);

  // Whether the run is a pass over every month. The files of each month of a pass are set aside, and a closing line
  // names them; a month of a pass that holds only the evening before its first day is the next file's, and is not
  // written.
  [[nodiscard]] bool is_a_pass() const { return every_month_; }

  // Files the sounding of a record, which came from `source`, in the month it goes to (month_for, file_record),
  // counting what became of it and noting the constants of a sounding stored.
  void file(Console& console, const RecordSounding& sounding, const SoundingSource& source);
  [[nodiscard]] const FilingTally& tally() const { return tally_; }

  // The months held, in calendar order.
  [[nodiscard]] std::vector<MonthRun*> in_calendar_order() const;

  // What the console shows once the input has ended: with a month chosen, how many records of other months were
  // skipped.
  void say_after_input(Console& console) const;
  // Whether the run writes `run`, one of its months: every month of a pass but one that holds only the evening
  // before its first day (store/month_store.h), and the one month of a run of one.
  [[nodiscard]] bool writes(const MonthRun& run) const;
  // Whether no sounding was stored in any month.
  [[nodiscard]] bool stored_nothing() const;
  // How many of the stored soundings of the months written carry other constants than their month's header.
  [[nodiscard]] std::int64_t soundings_of_other_constants() const;
  // The warnings, to go on standard error at the end: each month written whose soundings carry more than one pair
  // of constants, in calendar order, and that no sounding was stored at all; empty where there is none.
  [[nodiscard]] std::string warnings() const;

 private:
  MonthRuns(const Options& options, bool every_month);

  // Notes `source`'s record as the first strict cause, with `what` became of it, unless one is noted.
  void note_strict_cause(const SoundingSource& source, std::string_view what);

  const Options* options_;
  bool every_month_;
  std::map<int, std::unique_ptr<MonthRun>> runs_;  // by 12 x year + month; the one month of a run of one under 0
  FilingTally tally_;
};

// Has the sounding of a record filed in `run`, and says on the console what became of it where the operator must
// know: the mixed-months message for a record of another month (counted instead, with a month chosen), and the first
// sounding that finds a day full. Returns what became of it.
Filing file_record(Console& console, MonthRun& run, const RecordSounding& sounding);

}  // namespace ionomonth
