/*
 * Sorts each sounding into the month that gathers it and keeps the counts that the end of the run
 * reports. MonthRuns::file is the way in: it picks the month with month_for, has file_record store
 * the sounding and say what the operator must know, then turns the returned Filing into counts, a
 * first strict cause or a note to the month's station. The closing methods read that state once
 * the input has ended, and leave out the months that writes refuses.
 */
#include "driver/month_runs.h"

#include "base/messages.h"
#include "base/printable.h"
#include "driver/each_month.h"
#include "outputs/month_patterns.h"
#include "store/calendar.h"

namespace ionomonth {
namespace {

// With months from 1 to 12 the keys are distinct and rise with the calendar, on which the order of
// the map of runs rests: December 2019 gives 24240, January 2020 gives 24241.
int month_key(int year, int month) { return 12 * year + month; }

// The month's name as the console message shows it: left-justified in ten columns ("May       ").
std::string padded_month_name(int month) {
  std::string name(month_name(month));
  name.resize(10, ' ');
  return name;
}

}  // namespace

MonthRun::MonthRun(std::optional<MonthChoice> fixed) : chosen(fixed), store(std::make_unique<MonthStore>()) {
  initialise_month_store(*store);
  if (chosen) {
    fix_month(*store, month, static_cast<std::int16_t>(chosen->year), static_cast<std::int16_t>(chosen->month));
  }
}

// Keeps a pointer to the options, not a copy, so they must outlive the object.
MonthRuns::MonthRuns(const Options& options, bool every_month) : options_(&options), every_month_(every_month) {}

MonthRuns MonthRuns::one_month(const Options& options) {
  MonthRuns runs(options, false);
  runs.runs_[0] = std::make_unique<MonthRun>(options.month);
  return runs;
}

MonthRuns MonthRuns::every_month(const Options& options) { return MonthRuns(options, true); }

MonthRun* MonthRuns::month_for(const SoundingTime& time) {
  // one_month puts its single entry in the map before anything is filed, so begin() can be read
  // here without a check.
  if (!every_month_) return runs_.begin()->second.get();
  const MonthIdentity filed = filed_month(time);
  // Returning before the lookup matters: operator[] below would leave an entry with a null run,
  // which the loops over the months dereference.
  if (filed.report_month == 0) return nullptr;
  std::unique_ptr<MonthRun>& run = runs_[month_key(filed.report_year, filed.report_month)];
  if (!run) {
    run = std::make_unique<MonthRun>(MonthChoice{filed.report_year, filed.report_month});
  }
  return run.get();
}

std::vector<MonthRun*> MonthRuns::in_calendar_order() const {
  std::vector<MonthRun*> runs;
  for (const auto& [key, run] : runs_) runs.push_back(run.get());
  return runs;
}

void MonthRuns::say_after_input(Console& console) const {
  if (every_month_ || !options_->month) return;
  const std::int64_t skipped = runs_.begin()->second->other_months_skipped;
  say(console, skipped == 1 ? std::string("1 record of another month was skipped")
                            : std::to_string(skipped) + " records of other months were skipped");
}

void MonthRuns::note_strict_cause(const SoundingSource& source, std::string_view what) {
  if (tally_.first_strict_cause) return;
  tally_.first_strict_cause = {source.record, "record " + std::to_string(source.record) + " of input file " +
                                                  printable(source.file) + " " + std::string(what)};
}

bool MonthRuns::stored_nothing() const {
  // A pass makes a month only for a sounding filed under it, so holding none means that nothing
  // was stored. A run of one month holds its month from the start, and must count what the store
  // has.
  if (every_month_) return runs_.empty();
  return stored_soundings(*runs_.begin()->second->store) == 0;
}

bool MonthRuns::writes(const MonthRun& run) const {
  return !every_month_ || !holds_only_the_evening_before(*run.store);
}

std::int64_t MonthRuns::soundings_of_other_constants() const {
  std::int64_t soundings = 0;
  for (const auto& [key, run] : runs_) {
    if (writes(*run)) soundings += run->station.soundings_of_other_constants();
  }
  return soundings;
}

std::string MonthRuns::warnings() const {
  std::string warnings;
  for (const auto& [key, run] : runs_) {
    if (writes(*run)) warnings += run->station.warning({run->month.report_year, run->month.report_month});
  }
  // Nothing is lost by dropping the stations' warnings below: a station hears only of stored
  // soundings, so with none stored they are empty.
  if (!stored_nothing()) return warnings;
  return warning_line(every_month_ ? "no sounding was stored; no month was written"
                                   : "no sounding was stored; the report is empty");
}

void MonthRuns::file(Console& console, const RecordSounding& sounding, const SoundingSource& source) {
  ++tally_.records;
  if (sounding.distance_taken_as_3000) ++tally_.distances_taken_as_3000;
  MonthRun* run = month_for(sounding.time);
  // A null run means a time stamp that no month can take; it is counted as an impossible time
  // without reaching file_record, which needs a run.
  switch (run != nullptr ? file_record(console, *run, sounding) : Filing::IMPOSSIBLE_TIME) {
    case Filing::OTHER_MONTH: {
      const MonthIdentity filed = filed_month(sounding.time);
      ++tally_.other_months[{filed.report_year, filed.report_month}];
      // A month that no option chose is the first record's: the records of another month are a slip.
      if (!options_->month && !tally_.first_strict_cause) {
        note_strict_cause(source, "is of " + month_file_name(MONTH_PLACEHOLDER, filed.report_year, filed.report_month) +
                                      ", not of the month gathered");
      }
      return;
    }
    case Filing::IMPOSSIBLE_TIME:
      ++tally_.impossible_times;
      note_strict_cause(source, "has an impossible date or time");
      return;
    case Filing::DAY_FULL:
      ++tally_.days_full;
      note_strict_cause(source, "is not stored: its day is full");
      return;
    case Filing::STORED:
      // Only this case reaches the station, so soundings left out of the store affect neither the
      // header's constants nor the warning.
      run->station.note_stored({sounding.constant3, sounding.constant4}, source);
      return;
    case Filing::NEXT_MONTH:
      return;
  }
}

Filing file_record(Console& console, MonthRun& run, const RecordSounding& sounding) {
  // Without a chosen month, this call can fix run.month from the sounding, so the message below
  // reads the month only afterwards.
  const FilingOutcome outcome = file_sounding(*run.store, run.month, sounding);
  switch (outcome.filing) {
    case Filing::STORED:
    case Filing::IMPOSSIBLE_TIME:
    case Filing::NEXT_MONTH:
      break;
    case Filing::OTHER_MONTH:
      if (run.chosen) {
        ++run.other_months_skipped;
      } else {
        say(console, std::string("   Data for mixed months, continuing for the Month of ") +
                         padded_month_name(run.month.report_month));
      }
      break;
    case Filing::DAY_FULL:
      // The flag limits the console message, not the count: three soundings that find day 12 full
      // give one warning, while MonthRuns::file adds three to days_full.
      if (!run.day_full_warned[outcome.day]) {
        run.day_full_warned[outcome.day] = true;
        say(console, "Warning: day " + std::to_string(outcome.day) + " has more than " +
                         std::to_string(MAX_IONOGRAMS_PER_DAY) + " soundings; the later ones are not stored");
      }
      break;
  }
  return outcome.filing;
}

}  // namespace ionomonth
