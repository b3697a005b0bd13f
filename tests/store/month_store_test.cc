/*
 * Tests how soundings are filed into a month's store: which day and slot each one takes, which are
 * turned away and why, and what an unwritten slot reads. A test makes an empty store with
 * initialise_month_store, then passes soundings built by Values to file_sounding, where the first
 * one stored fixes the month for those after it. filed_month is checked beside it, as the same
 * rule applied without a store. No test uses a store made by another.
 */
#include "store/month_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "store/one_based.h"

namespace ionomonth {
namespace {

// How many slots of `grid`, slots 1..MAX_IONOGRAMS_PER_DAY of days 1..MAX_DAYS, do not read `expected`. The grid is
// read as the report reads the store, through a const reference, so that reading makes no room.
template <typename Grid, typename T>
int slots_not_reading(const Grid& grid, T expected) {
  // Counts the wrong slots instead of expecting each one, so that a broken grid gives one message
  // with a number and not one for every slot.
  int differing = 0;
  for (int day = 1; day <= MAX_DAYS; ++day) {
    for (int slot = 1; slot <= MAX_IONOGRAMS_PER_DAY; ++slot) differing += grid[day][slot] != expected ? 1 : 0;
  }
  return differing;
}

TEST(MonthStoreTest, InitialisedStoreIsEmpty) {
  auto store = std::make_unique<MonthStore>();
  initialise_month_store(*store);
  const MonthStore& empty = *store;
  for (int day = 1; day <= MAX_DAYS; ++day) EXPECT_EQ(empty.measurements_per_day[day], 0);
  EXPECT_EQ(slots_not_reading(empty.sounding_time, 0), 0);
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    EXPECT_EQ(slots_not_reading(empty.values[k], NO_VALUE), 0) << k;
    EXPECT_EQ(slots_not_reading(empty.letters[k], '\0'), 0) << k;
    EXPECT_EQ(slots_not_reading(empty.qualifying[k], '\0'), 0) << k;
    EXPECT_EQ(slots_not_reading(empty.descriptive[k], '\0'), 0) << k;
  }
  EXPECT_EQ(empty.days_in_month, 0);
}

TEST(DaySlotsTest, ASlotWrittenPastTheLastLeavesTheSlotsBeforeItEmptyUntilCleared) {
  DaySlots<std::int16_t, NO_VALUE> slots;
  const DaySlots<std::int16_t, NO_VALUE>& read = slots;
  // Slots 1 and 2 are skipped here and have to read NO_VALUE, not zero, since zero is a value of
  // its own.
  slots.put(3, 30);
  EXPECT_EQ(read[1], NO_VALUE);
  EXPECT_EQ(read[2], NO_VALUE);
  EXPECT_EQ(read[3], 30);
  EXPECT_EQ(read[4], NO_VALUE);
  EXPECT_EQ(read[MAX_IONOGRAMS_PER_DAY], NO_VALUE);
  slots.put(1, 10);  // a slot before the last written
  slots.put(4, 40);  // the slot next to it
  slots[6] = 60;     // written through the index, past a gap
  EXPECT_EQ(read[1], 10);
  EXPECT_EQ(read[2], NO_VALUE);
  EXPECT_EQ(read[3], 30);
  EXPECT_EQ(read[4], 40);
  EXPECT_EQ(read[5], NO_VALUE);
  EXPECT_EQ(read[6], 60);
  slots.clear();
  for (int slot = 1; slot <= 7; ++slot) EXPECT_EQ(read[slot], NO_VALUE) << slot;
  // Slots 1 and 3 held 10 and 30 before the clearing; neither number may come back when slot 2 is
  // written between them.
  slots.put(2, 20);  // a cleared day fills again from its first slot
  EXPECT_EQ(read[1], NO_VALUE);
  EXPECT_EQ(read[2], 20);
  EXPECT_EQ(read[3], NO_VALUE);
}

// A sounding whose characteristics all read 3.0, unflagged.
struct Values {
  Sounding sounding{};
  Values() {
    sounding.values.fill(3.0f);
    sounding.flags.fill(1);
    // The M3000 factors are allowed from 3000 on, so with this distance no characteristic loses
    // its value.
    sounding.distance = 3000.0f;
  }
  // The sounding at `time`.
  [[nodiscard]] Sounding at(const SoundingTime& time) const {
    Sounding timed = sounding;
    timed.time = time;
    return timed;
  }
};

struct FilingCase {
  const char* name;
  SoundingTime time;
  Filing filing;
  int day;
};

// Files `first` into an empty store, then each case on its own copy of that store.
void expect_filings(const SoundingTime& first, const std::vector<FilingCase>& cases, MonthIdentity expected_month) {
  const Values values;
  for (const FilingCase& c : cases) {
    auto store = std::make_unique<MonthStore>();
    initialise_month_store(*store);
    MonthIdentity month;
    // The first sounding fixes the month, so the case means nothing without it. ASSERT needs a
    // void function and leaves this helper alone, so the calling test goes on to its next
    // expect_filings.
    ASSERT_EQ(file_sounding(*store, month, values.at(first)).filing, Filing::STORED);
    // Kept to show that the second sounding, stored or not, leaves the month as the first one
    // fixed it.
    const MonthIdentity fixed = month;
    const FilingOutcome outcome = file_sounding(*store, month, values.at(c.time));
    EXPECT_EQ(outcome.filing, c.filing) << c.name;
    EXPECT_EQ(outcome.day, c.day) << c.name;
    EXPECT_EQ(month.report_year, expected_month.report_year) << c.name;
    EXPECT_EQ(month.report_month, expected_month.report_month) << c.name;
    EXPECT_EQ(fixed.report_month, month.report_month) << c.name;
    EXPECT_EQ(stored_soundings(*store), c.filing == Filing::STORED ? 2 : 1) << c.name;
    // filed_month names the month that filing compares: the store's for a sounding stored, another one for a
    // sounding of another month or of the next, none for an impossible time.
    const MonthIdentity filed = filed_month(c.time);
    // This matches STORED because two soundings do not fill a day; a case of DAY_FULL would lie in
    // the month without being stored.
    const bool in_month = filed.report_year == month.report_year && filed.report_month == month.report_month;
    EXPECT_EQ(in_month, c.filing == Filing::STORED) << c.name;
    EXPECT_EQ(filed.report_month == 0, c.filing == Filing::IMPOSSIBLE_TIME) << c.name;
  }
}

// A sounding from 23:55:00 on serves the next day, so its month is the month of that day: 29
// February 23:57 is stored under 1 March. NEXT_MONTH is kept for the last five minutes of the
// fixed month itself; 30 April 23:58 serves 1 May, which is OTHER_MONTH to a store of March. A
// stated date is compared with the day the sounding was made and not with the day it serves, so 31
// March 23:57 must state 31 March.
TEST(MonthStoreTest, ASoundingIsFiledUnderTheDayItServes) {
  // 1996 is a leap year: 29 February is day 60, 1 March day 61, 31 March day 91, 31 December day 366.
  expect_filings(
      {1996, 61, 12, 0, 0},
      {
          {"1 March 23:54:59 stays on its day", {1996, 61, 23, 54, 59}, Filing::STORED, 1},
          {"1 March 23:55 serves 2 March", {1996, 61, 23, 55, 0}, Filing::STORED, 2},
          {"29 February 23:57 serves 1 March", {1996, 60, 23, 57, 0}, Filing::STORED, 1},
          {"29 February 23:54 is February", {1996, 60, 23, 54, 0}, Filing::OTHER_MONTH, 0},
          {"31 March 23:55 serves 1 April", {1996, 91, 23, 55, 0}, Filing::NEXT_MONTH, 0},
          {"31 March 12:00", {1996, 91, 12, 0, 0}, Filing::STORED, 31},
          {"1 April", {1996, 92, 12, 0, 0}, Filing::OTHER_MONTH, 0},
          {"1 March of another year", {1997, 60, 12, 0, 0}, Filing::OTHER_MONTH, 0},
          {"30 April 23:58 is not the next month's edge", {1996, 121, 23, 58, 0}, Filing::OTHER_MONTH, 0},
          {"day 0", {1996, 0, 12, 0, 0}, Filing::IMPOSSIBLE_TIME, 0},
          {"day 367", {1996, 367, 12, 0, 0}, Filing::IMPOSSIBLE_TIME, 0},
          {"day 366 of a common year", {1997, 366, 12, 0, 0}, Filing::IMPOSSIBLE_TIME, 0},
          {"hour 24", {1996, 61, 24, 0, 0}, Filing::IMPOSSIBLE_TIME, 0},
          {"minute 60", {1996, 61, 12, 60, 0}, Filing::IMPOSSIBLE_TIME, 0},
          {"second 60", {1996, 61, 12, 0, 60}, Filing::IMPOSSIBLE_TIME, 0},
          // A record that states its date beside the day of the year (an SAO 4 preface) must agree.
          {"stated 1 March of day 61", {1996, 61, 12, 0, 0, true, 3, 1}, Filing::STORED, 1},
          {"stated 1 March of day 62", {1996, 62, 12, 0, 0, true, 3, 1}, Filing::IMPOSSIBLE_TIME, 0},
          {"stated 2 March of day 61", {1996, 61, 12, 0, 0, true, 3, 2}, Filing::IMPOSSIBLE_TIME, 0},
          {"stated 1 April of day 61", {1996, 61, 12, 0, 0, true, 4, 1}, Filing::IMPOSSIBLE_TIME, 0},
          {"stated month and day 0", {1996, 61, 12, 0, 0, true, 0, 0}, Filing::IMPOSSIBLE_TIME, 0},
          {"stated 31 March 23:57 serves 1 April", {1996, 91, 23, 57, 0, true, 3, 31}, Filing::NEXT_MONTH, 0},
      },
      {1996, 3});
  // The year is compared as well as the month: 31 December 1996 at 23:59 serves January 1997,
  // which is not the January 1996 of this store.
  expect_filings(
      {1996, 1, 12, 0, 0},
      {
          {"31 December 23:59 of the year before serves 1 January", {1995, 365, 23, 59, 0}, Filing::STORED, 1},
          {"31 December 23:59 of this year serves the next year", {1996, 366, 23, 59, 0}, Filing::OTHER_MONTH, 0},
      },
      {1996, 1});
  expect_filings(
      {1996, 336, 12, 0, 0},  // 1 December
      {{"31 December 23:59 serves 1 January of the next year", {1996, 366, 23, 59, 0}, Filing::NEXT_MONTH, 0}},
      {1996, 12});
}

TEST(MonthStoreTest, TheFirstSoundingFixesTheMonthItIsFiledUnder) {
  const Values values;
  // The month, its length and the day all follow from the day served: 31 January 1996 at 23:55
  // gives February with 29 days, day 1.
  const struct {
    SoundingTime time;
    MonthIdentity month;
    int days_in_month;
    int day;
  } CASES[] = {
      {{1996, 60, 23, 57, 0}, {1996, 3}, 31, 1},   // 29 February 23:57
      {{1995, 365, 23, 59, 0}, {1996, 1}, 31, 1},  // 31 December 23:59
      {{1996, 31, 23, 55, 0}, {1996, 2}, 29, 1},   // 31 January 23:55, a leap year
      {{1997, 59, 12, 0, 0}, {1997, 2}, 28, 28},   // 28 February of a common year
  };
  for (const auto& c : CASES) {
    auto store = std::make_unique<MonthStore>();
    initialise_month_store(*store);
    MonthIdentity month;
    const FilingOutcome outcome = file_sounding(*store, month, values.at(c.time));
    EXPECT_EQ(outcome.filing, Filing::STORED);
    EXPECT_EQ(outcome.day, c.day);
    EXPECT_EQ(month.report_year, c.month.report_year);
    EXPECT_EQ(month.report_month, c.month.report_month);
    EXPECT_EQ(store->days_in_month, c.days_in_month);
    EXPECT_EQ(filed_month(c.time).report_year, c.month.report_year);
    EXPECT_EQ(filed_month(c.time).report_month, c.month.report_month);
    // The time is packed as hhmmss and stays the clock time of the sounding, even under the next
    // day: 23:57:00 is 235700 in slot 1 of 1 March.
    EXPECT_EQ(store->sounding_time[c.day][1], c.time.hour * 10000 + c.time.minute * 100 + c.time.second);
  }
}

TEST(MonthStoreTest, AFullDayTakesNoMore) {
  const Values values;
  auto store = std::make_unique<MonthStore>();
  initialise_month_store(*store);
  MonthIdentity month;
  for (int i = 0; i < MAX_IONOGRAMS_PER_DAY; ++i) {
    // The same time is filed again and again: equal times are not merged, each takes a slot.
    ASSERT_EQ(file_sounding(*store, month, values.at({1997, 64, 12, 0, 0})).filing, Filing::STORED);
  }
  // Day 64 of 1997 is 5 March, as January and February make 59. Unlike the refusals for a wrong
  // month or time, DAY_FULL still names the day.
  const FilingOutcome full = file_sounding(*store, month, values.at({1997, 64, 13, 0, 0}));
  EXPECT_EQ(full.filing, Filing::DAY_FULL);
  EXPECT_EQ(full.day, 5);
  EXPECT_EQ(store->measurements_per_day[5], MAX_IONOGRAMS_PER_DAY);
}

TEST(MonthStoreTest, LettersAreStoredForTheSoundingsThatHaveThem) {
  const Values values;
  SoundingLetters letters{};
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    // Upper case against lower, and another letter for each k, show a mix-up of the two grids or
    // of two characteristics. The blank at k = 2 must be stored as a blank, which is not the '\0'
    // of a sounding without letters.
    letters.qualifying[k] = static_cast<char>('A' + k);
    letters.descriptive[k] = k == 2 ? ' ' : static_cast<char>('a' + k);
  }
  const Sounding without_letters = values.at({1997, 64, 12, 0, 0});
  Sounding letters_given = without_letters;
  letters_given.letters = letters;
  letters_given.has_letters = true;
  const Sounding& with_letters = letters_given;
  auto store = std::make_unique<MonthStore>();
  initialise_month_store(*store);
  MonthIdentity month;
  // A sounding without letters (an older record's), then one with them past its slot, then one without again.
  for (const Sounding* sounding : {&without_letters, &with_letters, &without_letters}) {
    ASSERT_EQ(file_sounding(*store, month, *sounding).filing, Filing::STORED);
  }
  const MonthStore& filed = *store;
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    for (const int slot : {1, 3}) {
      EXPECT_EQ(filed.qualifying[k][5][slot], '\0') << k << " " << slot;
      EXPECT_EQ(filed.descriptive[k][5][slot], '\0') << k << " " << slot;
      EXPECT_EQ(filed.values[k][5][slot], filed.values[k][5][2]) << k << " " << slot;
      // `letters` is another grid than the two above: it gets a blank for an unflagged value even
      // when the sounding has no letters, while an unwritten slot reads '\0'.
      EXPECT_EQ(filed.letters[k][5][slot], ' ') << k << " " << slot;
    }
    EXPECT_EQ(filed.qualifying[k][5][2], letters.qualifying[k]) << k;
    EXPECT_EQ(filed.descriptive[k][5][2], letters.descriptive[k]) << k;
  }
}

// True needs at least one sounding, and every one of them from the last five minutes of the month
// before. One of 1 February itself is enough to make it false, filed first or last. 31 January
// 23:54 serves its own day, so it fixes January and is no evening before.
TEST(MonthStoreTest, AMonthOfOnlyTheEveningBeforeIsToldApart) {
  struct Case {
    const char* name;
    std::vector<SoundingTime> times;
    bool only_the_evening_before;
  };
  // 1997: 31 January is day 31, 1 February day 32.
  const Case CASES[] = {
      {"nothing stored", {}, false},
      {"31 January 23:55 and 23:59", {{1997, 31, 23, 55, 0}, {1997, 31, 23, 59, 59}}, true},
      {"and 1 February 00:00", {{1997, 31, 23, 55, 0}, {1997, 32, 0, 0, 0}}, false},
      {"1 February 12:00 first", {{1997, 32, 12, 0, 0}, {1997, 31, 23, 58, 0}}, false},
      {"31 January 23:54, a month of its own", {{1997, 31, 23, 54, 0}}, false},
  };
  const Values values;
  for (const Case& c : CASES) {
    auto store = std::make_unique<MonthStore>();
    initialise_month_store(*store);
    MonthIdentity month;
    for (const SoundingTime& time : c.times)
      ASSERT_EQ(file_sounding(*store, month, values.at(time)).filing, Filing::STORED);
    EXPECT_EQ(holds_only_the_evening_before(*store), c.only_the_evening_before) << c.name;
  }
}

TEST(MonthStoreTest, AFixedMonthHasItsLength) {
  const struct {
    std::int16_t year, month, days;
  } CASES[] = {{1996, 1, 31}, {1996, 2, 29}, {1997, 2, 28},  {1900, 2, 28}, {1996, 3, 31}, {1997, 3, 31},
               {1996, 4, 30}, {1997, 9, 30}, {1996, 12, 31}, {2000, 2, 29}, {2100, 2, 28}};
  for (const auto& c : CASES) {
    // initialise_month_store is not called here, so the length has to come from fix_month alone.
    auto store = std::make_unique<MonthStore>();
    MonthIdentity month;
    fix_month(*store, month, c.year, c.month);
    EXPECT_EQ(store->days_in_month, c.days) << c.year << "-" << c.month;
    EXPECT_EQ(month.report_year, c.year);
    EXPECT_EQ(month.report_month, c.month);
  }
}

}  // namespace
}  // namespace ionomonth
