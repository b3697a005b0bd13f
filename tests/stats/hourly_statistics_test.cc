/*
 * Checks the numbers that compute_hourly_statistics draws from a month's hourly soundings: median,
 * quartiles, deciles and quartile range, the count of values behind them, and the slash_free flag.
 * A test builds a fresh month, files values under days and hour columns, names their slots in the
 * hourly table, then computes and compares. Storing a sounding is not enough to have it counted:
 * the hourly table must name it and its day must lie within the month. The last test reads the
 * table of quartile positions directly, without a month.
 */
#include "stats/hourly_statistics.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "support/month_fixture.h"

namespace ionomonth {

// Compares the seven numbers and leaves out the median's letters, so rows that differ in letters
// alone are equal here. It stands outside the unnamed namespace because GoogleTest's templates
// find it by argument-dependent lookup, which does not search there.
bool operator==(const HourlyStatisticsRow& a, const HourlyStatisticsRow& b) {
  return a.median == b.median && a.count == b.count && a.upper_quartile == b.upper_quartile &&
         a.lower_quartile == b.lower_quartile && a.upper_decile == b.upper_decile && a.lower_decile == b.lower_decile &&
         a.quartile_range == b.quartile_range;
}

// Found by the same lookup; without it GoogleTest would print a row in a failure message as raw
// bytes.
void PrintTo(const HourlyStatisticsRow& r, std::ostream* os) {
  *os << "{median " << r.median << ", count " << r.count << ", upper quartile " << r.upper_quartile
      << ", lower quartile " << r.lower_quartile << ", upper decile " << r.upper_decile << ", lower decile "
      << r.lower_decile << ", quartile range " << r.quartile_range << "}";
}

namespace {

// Hour columns run from 1 to 24, with 00 UT in column 24, so an hour is used as an index
// unchanged.
constexpr int NOON = 12;

// A month and its hourly choice, set by hand.
struct HourlyMonth {
  explicit HourlyMonth(int days_in_month) : store(make_month(days_in_month)) {}

  // Files `value` under `day` and names its slot as the day's sounding for hour column `hour`.
  void put_hourly_value(int day, int hour, std::int16_t value, char letter = ' ') {
    const int slot = add_sounding(*store, day, hour * 10000, value, letter);
    // This entry makes the sounding the hourly one. A second call for the same day and hour would
    // replace the entry, while the earlier sounding stays in the store.
    hourly_ionogram[day][hour] = static_cast<std::int16_t>(slot);
  }

  // Statistics of FIXTURE_CHARACTERISTIC.
  [[nodiscard]] HourlyStatistics compute() const {
    return compute_hourly_statistics(*store, hourly_ionogram, FIXTURE_CHARACTERISTIC);
  }

  std::unique_ptr<MonthStore> store;
  // Starts zeroed, which names no sounding for any day or hour.
  HourlyIonogram hourly_ionogram{};
};

// `count` values first, first + step, ... in day order.
std::vector<std::int16_t> series(int first, int step, int count) {
  std::vector<std::int16_t> values;
  // A negative step gives descending values, as series(90, -10, 9) gives 90, 80, ... 10, so the
  // expected rows hold only if the values are sorted.
  for (int i = 0; i < count; ++i) values.push_back(static_cast<std::int16_t>(first + i * step));
  return values;
}

TEST(HourlyStatisticsTest, StatisticsOfOneHourOverTheDays) {
  struct Case {
    const char* what;
    std::vector<std::int16_t> day_values;  // the noon value of days 1, 2, ...
    // median, count, upper quartile, lower quartile, upper decile, lower decile, quartile range
    HourlyStatisticsRow expected;
  };
  // Positions count from 1 in ascending order. Four values 10, 20, 30, 40 give the median (20 +
  // 30) / 2 = 25, the quartiles (30 + 40) / 2 = 35 and (10 + 20) / 2 = 15, and the range 20.
  // Values 101 to 131 have their median at position 16 (116), quartiles at 24 and 8 (124, 108) and
  // deciles at 29 and 3 (129, 103). In the 16-bit case 899 + 32768 = 33667 does not fit, so 32767
  // is expected.
  const Case CASES[] = {
      {"no value", {}, {0, 0, 0, 0, 0, 0, 0}},
      {"one value", {73}, {73, 1, 0, 0, 0, 0, 0}},
      {"two values are halved toward zero", {56, 55}, {55, 2, 0, 0, 0, 0, 0}},
      {"two negative values are halved toward zero", {-56, -55}, {-55, 2, 0, 0, 0, 0, 0}},
      {"three values average neighbours for both quartiles", {40, 10, 20}, {20, 3, 30, 15, 0, 0, 15}},
      {"equal values count once per day", {40, 40, 40}, {40, 3, 40, 40, 0, 0, 0}},
      {"four values", {40, 30, 20, 10}, {25, 4, 35, 15, 0, 0, 20}},
      {"nine values have no deciles", series(90, -10, 9), {50, 9, 75, 25, 0, 0, 50}},
      {"ten values take positions 3 and 8, 9", series(100, -10, 10), {55, 10, 85, 30, 100, 10, 55}},
      {"twenty values take deciles 2 and 19", series(10, 10, 20), {105, 20, 155, 55, 190, 20, 100}},
      {"thirty-one values", series(131, -1, 31), {116, 31, 124, 108, 129, 103, 16}},
      {"a value at the limit is left out, one below it is used", {900, 899}, {899, 1, 0, 0, 0, 0, 0}},
      {"a stored 0 is never used", {0, 50, 0}, {50, 1, 0, 0, 0, 0, 0}},
      {"nothing stored is never used", {NO_VALUE, NO_VALUE}, {0, 0, 0, 0, 0, 0, 0}},
      {"negative values are used", {-1, 5}, {2, 2, 0, 0, 0, 0, 0}},
      {"signed values and repeats in any order are sorted", {3, -2, 7, -2, 1}, {1, 5, 5, -2, 0, 0, 7}},
      {"long runs of repeats fill every position they take",
       {20, 10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10,
        20, 10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10, 20},
       {20, 31, 20, 10, 20, 10, 10}},
      {"a quartile range beyond 16 bits is held at the end of the range",
       {-32768, 899, -32768, 899},
       {-15934, 4, 899, -32768, 0, 0, 32767}},
      {"values at and above the limit are left out", {600, 400, 901, 900}, {500, 2, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : CASES) {
    HourlyMonth month(31);
    int day = 0;
    // The day advances before its use, so the first value falls on day 1; a 0 or NO_VALUE still
    // takes up a day.
    for (const std::int16_t v : c.day_values) month.put_hourly_value(++day, NOON, v);
    EXPECT_EQ(month.compute().hours[NOON], c.expected) << c.what;
  }
}

TEST(HourlyStatisticsTest, EachStatisticIsComputedFromItsLeastCount) {
  struct Case {
    int days;
    bool median, quartiles, deciles;
  };
  // The counts lie on both sides of each threshold: a median from 1 value, quartiles from 3,
  // deciles from 10.
  const Case CASES[] = {{0, false, false, false}, {1, true, false, false}, {2, true, false, false},
                        {3, true, true, false},   {9, true, true, false},  {10, true, true, true},
                        {31, true, true, true}};
  for (const Case& c : CASES) {
    HourlyMonth month(31);
    // Gives 101, 102, ... up to 131, so that a 0 in the row can only mean a statistic not
    // computed.
    for (int day = 1; day <= c.days; ++day) month.put_hourly_value(day, NOON, static_cast<std::int16_t>(100 + day));
    const HourlyStatisticsRow row = month.compute().hours[NOON];
    EXPECT_EQ(median_computed(row), c.median) << c.days << " days";
    EXPECT_EQ(quartiles_computed(row), c.quartiles) << c.days << " days";
    EXPECT_EQ(deciles_computed(row), c.deciles) << c.days << " days";
    // A statistic computed from these values, none of them 0, is not 0; one not computed stays 0.
    EXPECT_EQ(row.median != 0, c.median) << c.days << " days";
    EXPECT_EQ(row.upper_quartile != 0 && row.lower_quartile != 0, c.quartiles) << c.days << " days";
    EXPECT_EQ(row.upper_decile != 0 && row.lower_decile != 0, c.deciles) << c.days << " days";
  }
}

TEST(HourlyStatisticsTest, EveryHourHasItsOwnRowAndTheRestAreCleared) {
  HourlyMonth month(31);
  month.put_hourly_value(1, 1, 11);
  month.put_hourly_value(1, 24, 240);
  month.put_hourly_value(2, 24, 242);
  const HourlyStatistics statistics = month.compute();
  for (int hour = 1; hour <= HOURS_PER_DAY; ++hour) {
    HourlyStatisticsRow expected{};
    if (hour == 1) expected = {11, 1, 0, 0, 0, 0, 0};
    // The two values of column 24 average to (240 + 242) / 2 = 241.
    if (hour == 24) expected = {241, 2, 0, 0, 0, 0, 0};
    EXPECT_EQ(statistics.hours[hour], expected) << "hour " << hour;
  }
}

// The values used are 10, 20 and 60: median 20, quartiles (20 + 60) / 2 = 40 and (10 + 20) / 2 =
// 15, range 25. Using the extra 30 or either 500 would change the count.
TEST(HourlyStatisticsTest, OnlyTheHourlySoundingsOfTheMonthsDaysAreUsed) {
  HourlyMonth month(28);
  month.put_hourly_value(1, NOON, 10);
  month.put_hourly_value(2, NOON, 20);
  add_sounding(*month.store, 3, 120100, 30);  // stored, but not the day's hourly sounding
  month.put_hourly_value(28, NOON, 60);
  month.put_hourly_value(29, NOON, 500);  // after the month's end
  month.put_hourly_value(31, NOON, 500);
  EXPECT_EQ(month.compute().hours[NOON], (HourlyStatisticsRow{20, 3, 40, 15, 0, 0, 25}));
}

TEST(HourlyStatisticsTest, SlashFreeFallsOnlyForAUsedValueWithASlash) {
  struct Case {
    const char* what;
    int day;
    int hour;
    std::int16_t value;
    bool hourly;  // whether the slashed sounding is the day's hourly sounding
    bool expected_slash_free;
  };
  // The case at column 24 shows that the flag covers all hours of the characteristic, not noon
  // alone.
  const Case CASES[] = {
      {"used value at noon", 2, NOON, 50, true, 0},         {"used value of another hour", 5, 24, 50, true, 0},
      {"value at the limit", 2, NOON, 900, true, 1},        {"stored 0", 2, NOON, 0, true, 1},
      {"nothing stored", 2, NOON, NO_VALUE, true, 1},       {"not the hourly sounding", 1, NOON, 50, false, 1},
      {"day after the month's end", 31, NOON, 50, true, 1},
  };
  for (const Case& c : CASES) {
    HourlyMonth month(30);
    // An unslashed value in use keeps the month from being empty and gives day 1 its hourly
    // sounding, beside which the case that is not hourly stores another.
    month.put_hourly_value(1, NOON, 60, ' ');
    if (c.hourly) {
      month.put_hourly_value(c.day, c.hour, c.value, '/');
    } else {
      // Two minutes past the hour, 120200 for noon; the hourly table is left as it was, so the
      // slash belongs to a sounding that is not used.
      add_sounding(*month.store, c.day, c.hour * 10000 + 200, c.value, '/');
    }
    EXPECT_EQ(month.compute().slash_free, c.expected_slash_free) << c.what;
  }
  EXPECT_TRUE(HourlyMonth(30).compute().slash_free) << "empty month";
}

// The table is indexed by the count of values, and a quartile is the mean of the values at its two
// positions. Counts 1 and 2 have no quartiles, so the loop starts at 4 and leaves 3 and 10 to the
// checks below.
TEST(HourlyStatisticsTest, QuartilePositionsAreTheHalfMiddlesExceptForThreeAndTen) {
  for (int n = 4; n <= 31; ++n) {
    if (n == 10) continue;
    // The lower half is positions 1..n/2 and the upper half the last n/2 positions; a quartile is a half's middle.
    const int half = n / 2;
    // With an odd half both positions are the same: n = 31 has half 15 and takes position 8 twice.
    // With an even half they are neighbours: n = 20 has half 10 and takes 5 and 6.
    const int lower_first = (half + 1) / 2;
    const int lower_second = half / 2 + 1;
    const QuartilePositions& p = QUARTILE_POSITIONS[n];
    EXPECT_EQ(p.lower_first, lower_first) << "n = " << n;
    EXPECT_EQ(p.lower_second, lower_second) << "n = " << n;
    // The upper half starts after n - half positions, which skips the median of an odd n: for 31
    // the shift is 16 and the quartile is at 24.
    EXPECT_EQ(p.upper_first, n - half + lower_first) << "n = " << n;
    EXPECT_EQ(p.upper_second, n - half + lower_second) << "n = " << n;
  }
  // The rule would take the end values alone, positions 1 and 3; here the middle value is shared
  // by both quartiles.
  const QuartilePositions& three = QUARTILE_POSITIONS[3];
  EXPECT_EQ(three.lower_first, 1);
  EXPECT_EQ(three.lower_second, 2);
  EXPECT_EQ(three.upper_first, 2);
  EXPECT_EQ(three.upper_second, 3);
  // The rule would give 8 twice for the upper quartile. With 10, 20, ... 100 the positions 8 and 9
  // make it 85 instead of 80, while the lower stays at 30.
  const QuartilePositions& ten = QUARTILE_POSITIONS[10];
  EXPECT_EQ(ten.lower_first, 3);
  EXPECT_EQ(ten.lower_second, 3);
  EXPECT_EQ(ten.upper_first, 8);
  EXPECT_EQ(ten.upper_second, 9);
}

}  // namespace
}  // namespace ionomonth
