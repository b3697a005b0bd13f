/*
 * Checks how soundings are sorted into the days and slots of a month, and what is said about those
 * that are not stored. Most tests build a Loop, file soundings one after another and then read the
 * month's store, its year and month, or the text written to the console. Calls build on each
 * other: unless a month is chosen, the first valid sounding fixes it, so the order of filing is
 * part of each case. The last test runs the whole program on a generated file and looks at its log
 * instead.
 */
#include "driver/month_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

#include "record_writer.h"
#include "support/temp_folder.h"

namespace ionomonth {
namespace {

// A run of one month whose dialogue is over: soundings given as time stamps and values are filed straight into it.
struct Loop {
  // Without a choice the month stays open until a valid sounding fixes it; with one, the store has
  // its days from the start.
  explicit Loop(std::optional<MonthChoice> chosen = std::nullopt) : options(with_month(chosen)) {}

  // Files one sounding of day of year `doy` at hh:mm:ss, with `distance` as value 24.
  void file(int yy, int doy, int hour, int minute, int second = 0, float distance = 3000.0f) {
    // The one record is reused by every call, so values and flags that a test sets beforehand stay
    // in force for its later soundings; only the time stamp and value 24 are overwritten here.
    IonogramRecord& r = *record;
    // Day 64 at 12:00 of year 97 gives 9 7 0 6 4 1 2 0 0 0 0. Nothing is checked, so a test can
    // pass impossible times: seconds of 130 give 13 as their tens digit.
    const int digits[] = {yy / 10,   yy % 10,     doy / 100,   doy / 10 % 10, doy % 10,   hour / 10,
                          hour % 10, minute / 10, minute % 10, second / 10,   second % 10};
    // The digits fill elements 1 to 11; element 0 is left alone.
    for (std::size_t i = 0; i < 11; ++i) r.timestamp_digits[i + 1] = static_cast<std::int16_t>(digits[i]);
    r.scaled_values[24] = distance;
    const RecordSounding sounding = record_sounding(r);
    file_record(console, *runs.month_for(sounding.time), sounding);
  }
  int count(int day) const { return run.store->measurements_per_day[day]; }

  static Options with_month(std::optional<MonthChoice> chosen) {
    Options o;
    o.month = chosen;
    return o;
  }

  // Members are initialised in the order they are declared: the streams must precede the console
  // built on them, options must precede runs, and runs must precede the reference into it.
  std::istringstream in;
  std::ostringstream out, err;
  Console console{in, out, err};
  std::unique_ptr<IonogramRecord> record = std::make_unique<IonogramRecord>();
  const Options options;
  MonthRuns runs = MonthRuns::one_month(options);
  MonthRun& run = *runs.in_calendar_order().front();
};

const std::string MIXED_MARCH = "    Data for mixed months, continuing for the Month of March     \n";

TEST(MonthRunsTest, FilesTheSoundingUnderItsDayAtItsTime) {
  Loop loop;
  loop.file(91, 123, 14, 30, 15);  // 3 May 1991
  // The first index is the day and the second the slot, counted from 1; the time is packed as
  // hhmmss, so 14:30:15 is 143015.
  EXPECT_EQ(loop.run.store->sounding_time[3][1], 143015);
}

TEST(MonthRunsTest, SlotsFillInArrivalOrder) {
  Loop loop;
  loop.file(97, 64, 12, 0);  // 5 March
  loop.file(97, 64, 3, 0);
  EXPECT_EQ(loop.count(5), 2);
  // The 03:00 sounding arrives second and stays in slot 2: slots are not sorted by time.
  EXPECT_EQ(loop.run.store->sounding_time[5][1], 120000);
  EXPECT_EQ(loop.run.store->sounding_time[5][2], 30000);
}

TEST(MonthRunsTest, SoundingsFromTwentyThreeFiftyFiveServeTheNextDay) {
  Loop loop;
  // This sounding also fixes the month as March, which is why the one of 31 March below falls
  // outside it.
  loop.file(97, 69, 23, 55, 0);   // 10 March: day 11
  loop.file(97, 69, 23, 54, 59);  // stays on day 10
  loop.file(97, 90, 23, 57, 0);   // 31 March: would be 1 April, not stored
  EXPECT_EQ(loop.count(11), 1);
  EXPECT_EQ(loop.run.store->sounding_time[11][1], 235500);
  EXPECT_EQ(loop.count(10), 1);
  EXPECT_EQ(loop.count(31), 0);
  EXPECT_EQ(loop.out.str(), "");
}

TEST(MonthRunsTest, ImpossibleTimesAreSkippedSilently) {
  Loop loop;
  loop.file(97, 367, 12, 0);
  loop.file(97, 0, 12, 0);
  loop.file(97, 365, 24, 0);
  loop.file(97, 100, 12, 60);
  loop.file(97, 100, 12, 59, 60);
  loop.file(97, 100, 23, 54, 130);  // hex digits D0: as 23:55:30 it would serve the day's own midnight
  loop.file(97, 366, 12, 0);        // no such day in a common year
  // Still 0 after seven rejected times: an impossible time must not fix the month.
  EXPECT_EQ(loop.run.month.report_month, 0);
  loop.file(97, 100, 12, 0);  // 10 April: the first valid record fixes the month
  EXPECT_EQ(loop.run.month.report_month, 4);
  EXPECT_EQ(loop.run.store->days_in_month, 30);
  EXPECT_EQ(loop.count(10), 1);
  EXPECT_EQ(loop.out.str(), "");
}

TEST(MonthRunsTest, RecordsOfAnotherMonthOrYearAreReportedAndSkipped) {
  Loop loop;
  loop.file(97, 60, 1, 0);
  loop.file(97, 61, 1, 0);
  loop.file(98, 91, 1, 0);  // April: reported
  loop.file(98, 62, 1, 0);  // March of another year: reported too
  // Both messages name March, the month being kept, and not the month of the record turned away.
  EXPECT_EQ(loop.out.str(), MIXED_MARCH + MIXED_MARCH);
  EXPECT_EQ(MIXED_MARCH.size(), 66u);
  // Day 62 of 1998 is 3 March, so comparing the month without the year would make this sum 3.
  EXPECT_EQ(loop.count(1) + loop.count(2) + loop.count(3), 2);
  EXPECT_EQ(loop.run.month.report_year, 1997);
}

TEST(MonthRunsTest, ASoundingOfTheLastEveningServesTheNextMonthSilently) {
  Loop loop;
  loop.file(96, 91, 12, 0);   // 31 March 1996
  loop.file(96, 91, 23, 56);  // serves 1 April: skipped without a message
  // 1996 is a leap year, so day 60 is 29 February and day 91 is 31 March.
  loop.file(96, 60, 23, 57);  // 29 February: serves 1 March, stored there
  EXPECT_EQ(loop.out.str(), "");
  EXPECT_EQ(loop.count(31), 1);
  EXPECT_EQ(loop.count(1), 1);
  EXPECT_EQ(loop.run.store->sounding_time[1][1], 235700);
}

TEST(MonthRunsTest, ARecordOfTheNextMonthChangesNothing) {
  Loop loop;
  loop.file(97, 89, 12, 0);  // 30 March
  loop.file(97, 90, 12, 0);  // 31 March
  loop.file(97, 91, 12, 0);  // 1 April
  EXPECT_EQ(loop.out.str(), MIXED_MARCH);
  EXPECT_EQ(loop.run.month.report_month, 3);
  EXPECT_EQ(loop.run.month.report_year, 1997);
  EXPECT_EQ(loop.run.store->days_in_month, 31);
}

TEST(MonthRunsTest, AFullDayStoresNoMoreAndWarnsOnce) {
  Loop loop;
  // Two soundings more than a day holds, so a warning given for each one turned away would show up
  // twice.
  for (int i = 0; i < MAX_IONOGRAMS_PER_DAY + 2; ++i) loop.file(97, 64, 12, 0, i % 60);
  loop.file(97, 65, 12, 0);
  EXPECT_EQ(loop.count(5), MAX_IONOGRAMS_PER_DAY);
  EXPECT_EQ(loop.count(6), 1);
  EXPECT_EQ(loop.out.str(), " Warning: day 5 has more than 9999 soundings; the later ones are not stored\n");
}

TEST(MonthRunsTest, ValuesLettersAndTheDistanceRule) {
  Loop loop;
  IonogramRecord& r = *loop.record;
  // 3.12 tells the two scales apart: characteristics 2 and 3 are kept in hundredths (312), the
  // others checked here in tenths (31).
  for (std::size_t k = 1; k <= CHARACTERISTIC_COUNT; ++k) r.scaled_values[k] = 3.12f;
  r.value_flags[1] = 0;
  r.value_flags[2] = 1;
  r.value_flags[3] = 2;
  loop.file(97, 64, 12, 0, 0, 3000.0f);
  // Just under 3000 already counts as another distance: characteristics 3 and 4 lose their values
  // while 5 keeps its own.
  loop.file(97, 64, 13, 0, 0, 2999.999f);
  loop.file(97, 64, 14, 0, 0, 0.0f);
  const MonthStore& store = *loop.run.store;
  EXPECT_EQ(store.values[1][5][1], 31);
  EXPECT_EQ(store.values[2][5][1], 312);
  EXPECT_EQ(store.values[3][5][1], 312);
  EXPECT_EQ(store.values[4][5][1], 31);
  for (int slot : {2, 3}) {
    EXPECT_EQ(store.values[3][5][slot], NO_VALUE) << slot;
    EXPECT_EQ(store.values[4][5][slot], NO_VALUE) << slot;
    EXPECT_EQ(store.values[5][5][slot], 31) << slot;
    EXPECT_EQ(store.letters[3][5][slot], '/') << "the letter is stored with NO_VALUE too";
  }
  EXPECT_EQ(store.letters[1][5][1], '/');
  EXPECT_EQ(store.letters[2][5][1], ' ');
  EXPECT_EQ(store.letters[3][5][1], '/');  // a flag other than 0 or 1 is marked
  EXPECT_EQ(store.letters[4][5][1], '/');  // flag 0 at the start of the run
}

TEST(MonthRunsTest, AChosenMonthSkipsOtherMonthsSilently) {
  Loop loop(MonthChoice{1996, 2});
  EXPECT_EQ(loop.run.store->days_in_month, 29);
  loop.file(96, 20, 12, 0);  // January
  loop.file(96, 40, 12, 0);  // 9 February
  loop.file(97, 40, 12, 0);  // February of another year
  loop.file(96, 70, 12, 0);  // March
  loop.file(96, 41, 12, 0);
  loop.file(96, 31, 23, 58);  // 31 January 23:58 serves 1 February
  loop.file(96, 60, 23, 58);  // 29 February 23:58 serves 1 March: neither stored nor counted
  EXPECT_EQ(loop.out.str(), "");
  // The three are 20 January 1996, 9 February 1997 and 10 March 1996.
  EXPECT_EQ(loop.run.other_months_skipped, 3);
  EXPECT_EQ(loop.count(9) + loop.count(10), 2);
  EXPECT_EQ(loop.count(1), 1);
  EXPECT_EQ(loop.count(29), 0);
  EXPECT_EQ(loop.run.month.report_year, 1996);
  EXPECT_EQ(loop.run.month.report_month, 2);
}

TEST(MonthRunsTest, TheClosingLineOfAChosenMonthCountsInSingularAndPlural) {
  const std::pair<std::int64_t, const char*> CASES[] = {
      {0, " 0 records of other months were skipped\n"},
      {1, " 1 record of another month was skipped\n"},
      {2, " 2 records of other months were skipped\n"},
  };
  for (const auto& [skipped, line] : CASES) {
    // A new Loop for each case, as the count of skipped records adds up within a run.
    Loop loop(MonthChoice{1996, 2});
    for (std::int64_t i = 0; i < skipped; ++i) loop.file(96, 20, 12, 0);
    loop.runs.say_after_input(loop.console);
    EXPECT_EQ(loop.out.str(), line) << skipped;
  }
}

TEST(MonthRunsTest, ProgramLogsEveryRecordOfALongFile) {
  TempFolder folder;
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    RecordWriter writer;
    // One record each quarter of an hour, 96 a day from 1 March 1996. The first 2976 fill March's
    // 31 days and the last 24 fall on 1 April, so the log must also hold records outside the first
    // one's month.
    writer.set_timestamp(96, 61 + i / 96, i % 96 / 4, i % 4 * 15, 0);
    writer.set_group(4, std::vector<double>(24, 3.0));
    writer.set_group(41, std::vector<double>(14, 1.0));
    writer.append_to(text);
  }
  write_file(folder.file("month.txt"), text);
  const ProgramRun run =
      run_program(IONOMONTH_BINARY, folder.path(), {"log.txt", "listing.txt"}, "month.txt\nreport.txt\nS\n1\n1\nY\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string log = read_file(folder.file("log.txt"));
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3000);
  // The last record has i = 2999: day 61 + 31 = 92, and 23 quarters into it is 05:45, hour 5. The
  // expected line is 50 characters long with its line end.
  EXPECT_EQ(log.substr(log.size() - 50), "     ionogram #, yr,day,hour: 3000 1996   92    5\n");
}

}  // namespace
}  // namespace ionomonth
