/*
 * Checks which sounding stands for an hour of a day. A test files soundings into a month store,
 * where their order within a day gives the slot numbers from 1, and then compares the whole table
 * of choices. An entry is a slot number, or 0 where no sounding was near enough. Hour 24 is 00 UT
 * at the start of the day, so a sounding from just before midnight can serve it when it is filed
 * under that day.
 */
#include "stats/hourly_choice.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/month_fixture.h"

namespace ionomonth {
namespace {

struct Sounding {
  int day;
  std::int32_t hhmmss;
};

struct Choice {
  int day;
  int hour;
  int slot;
};

// Checks every entry of the 31 x 24 table: the expected choices, 0 everywhere else.
void expect_choices(const HourlyIonogram& hourly_ionogram, const std::vector<Choice>& expected, const char* what) {
  for (int day = 1; day <= MAX_DAYS; ++day) {
    for (int hour = 1; hour <= HOURS_PER_DAY; ++hour) {
      int slot = 0;
      for (const Choice& c : expected) {
        if (c.day == day && c.hour == hour) slot = c.slot;
      }
      // An entry that is not expected must be 0, so a choice too many fails as well as a missing
      // one.
      EXPECT_EQ(hourly_ionogram[day][hour], slot) << what << ": day " << day << ", hour " << hour;
    }
  }
}

// The distance is in whole minutes and at most 5: 12:05:59 counts as 12:05, ties with 11:55 and
// wins by its later slot, while 12:06 is out.
TEST(HourlyChoiceTest, NearestSoundingWithinFiveMinutesLaterSlotOnATie) {
  struct Case {
    const char* what;
    std::vector<Sounding> soundings;  // in input order
    std::vector<Choice> expected;
  };
  const Case CASES[] = {
      {"11:57 and 12:03 tie, the later slot wins", {{1, 115700}, {1, 120300}}, {{1, 12, 2}}},
      {"12:04 then 11:58: the nearer replaces", {{1, 120400}, {1, 115800}}, {{1, 12, 2}}},
      {"11:58 then 12:04: the nearer stays", {{1, 115800}, {1, 120400}}, {{1, 12, 1}}},
      {"on the hour stays against a later one farther off", {{1, 120000}, {1, 120100}}, {{1, 12, 1}}},
      {"equal times: the later slot", {{1, 120200}, {1, 120200}}, {{1, 12, 2}}},
      {"12:06 is no candidate", {{1, 120600}}, {}},
      {"11:54 is no candidate", {{1, 115400}}, {}},
      {"12:05:59 is at distance 5, seconds dropped", {{1, 115500}, {1, 120559}}, {{1, 12, 2}}},
      {"11:55:00 is at distance 5", {{1, 120559}, {1, 115500}}, {{1, 12, 2}}},
      {"00:55 serves hour 1", {{1, 5500}}, {{1, 1, 1}}},
      {"22:58 serves hour 23", {{1, 225800}}, {{1, 23, 1}}},
      {"00:03 serves hour 24 of its own day", {{5, 300}}, {{5, 24, 1}}},
      {"23:57 filed under the next day serves hour 24 of that day", {{6, 235700}}, {{6, 24, 1}}},
      {"00:00:00 beats the previous day's 23:58 for hour 24", {{2, 235800}, {2, 0}}, {{2, 24, 2}}},
      {"each day has its own cells", {{1, 120000}, {2, 120300}, {2, 120000}}, {{1, 12, 1}, {2, 12, 2}}},
  };
  for (const Case& c : CASES) {
    auto store = make_month(31);
    for (const Sounding& s : c.soundings) add_sounding(*store, s.day, s.hhmmss);
    expect_choices(choose_hourly_ionograms(*store), c.expected, c.what);
  }
}

TEST(HourlyChoiceTest, FifteenMinuteCadenceGivesEveryHourItsFullHourSounding) {
  auto store = make_month(31);
  for (int hour = 0; hour < 24; ++hour) {
    // The soundings at 15, 30 and 45 minutes past are too far from a full hour to be candidates.
    for (int minute = 0; minute < 60; minute += 15) add_sounding(*store, 1, hour * 10000 + minute * 100);
  }
  // Slot 1 is 00:00 and slot 4h + 1 is h:00; 00:00 is hour 24.
  std::vector<Choice> expected{{1, 24, 1}};
  // So 1:00 is slot 5 and 23:00 is slot 93.
  for (int hour = 1; hour <= 23; ++hour) expected.push_back({1, hour, 4 * hour + 1});
  expect_choices(choose_hourly_ionograms(*store), expected, "15-minute cadence");
}

TEST(HourlyChoiceTest, OnlyTheMonthsDaysAndFilledSlotsAreLookedAt) {
  auto store = make_month(28);
  add_sounding(*store, 1, 100000);
  // The day's count stays 1, so hour 12 must remain empty although the array holds a time at noon.
  store->sounding_time[1][2] = 120000;  // beyond the day's count
  add_sounding(*store, 29, 120000);     // after the month's end
  expect_choices(choose_hourly_ionograms(*store), {{1, 10, 1}}, "month of 28 days");
}

}  // namespace
}  // namespace ionomonth
