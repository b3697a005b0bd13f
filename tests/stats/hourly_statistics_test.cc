#include "stats/hourly_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "support/month_fixture.h"

namespace ionomonth {

bool operator==(const HourlyStatisticsRow& a, const HourlyStatisticsRow& b) {
  return a.median == b.median && a.count == b.count && a.upper_quartile == b.upper_quartile &&
         a.lower_quartile == b.lower_quartile && a.upper_decile == b.upper_decile && a.lower_decile == b.lower_decile &&
         a.quartile_range == b.quartile_range;
}

void PrintTo(const HourlyStatisticsRow& r, std::ostream* os) {
  *os << "{median " << r.median << ", count " << r.count << ", upper quartile " << r.upper_quartile
      << ", lower quartile " << r.lower_quartile << ", upper decile " << r.upper_decile << ", lower decile "
      << r.lower_decile << ", quartile range " << r.quartile_range << "}";
}

namespace {

constexpr std::int16_t LIMIT = 900;
constexpr int NOON = 12;

// Files `value` under `day` and names its slot as the day's sounding for hour column `hour`.
void put_hourly_value(MonthStore& store, int day, int hour, std::int16_t value, char letter = ' ') {
  const int slot = add_sounding(store, day, hour * 10000, value, letter);
  store.hourly_ionogram[static_cast<std::size_t>(day)][static_cast<std::size_t>(hour)] =
      static_cast<std::int16_t>(slot);
}

struct Computed {
  HourlyStatistics statistics;
  std::int16_t slash_free;
};

// Statistics of FIXTURE_CHARACTERISTIC, starting from a slash_free of 0 and statistics full of leftovers so that
// what the call must set is visible.
Computed compute(const MonthStore& store, std::int16_t limit = LIMIT) {
  Computed c{};
  c.slash_free = 0;
  for (HourlyStatisticsRow& row : c.statistics.hours) row = {77, 77, 77, 77, 77, 77, 77};
  compute_hourly_statistics(store, store.values[FIXTURE_CHARACTERISTIC], store.letters[FIXTURE_CHARACTERISTIC],
                            c.slash_free, limit, c.statistics);
  return c;
}

// `count` values first, first + step, ... in day order.
std::vector<std::int16_t> series(int first, int step, int count) {
  std::vector<std::int16_t> values;
  for (int i = 0; i < count; ++i) values.push_back(static_cast<std::int16_t>(first + i * step));
  return values;
}

TEST(HourlyStatisticsTest, StatisticsOfOneHourOverTheDays) {
  struct Case {
    const char* what;
    std::vector<std::int16_t> day_values;  // the noon value of days 1, 2, ...
    std::int16_t limit;
    // median, count, upper quartile, lower quartile, upper decile, lower decile, quartile range
    HourlyStatisticsRow expected;
  };
  const Case CASES[] = {
      {"no value", {}, LIMIT, {0, 0, 0, 0, 0, 0, 0}},
      {"one value", {73}, LIMIT, {73, 1, 0, 0, 0, 0, 0}},
      {"two values are halved toward zero", {56, 55}, LIMIT, {55, 2, 0, 0, 0, 0, 0}},
      {"two negative values are halved toward zero", {-56, -55}, LIMIT, {-55, 2, 0, 0, 0, 0, 0}},
      {"three values average neighbours for both quartiles", {40, 10, 20}, LIMIT, {20, 3, 30, 15, 0, 0, 15}},
      {"equal values count once per day", {40, 40, 40}, LIMIT, {40, 3, 40, 40, 0, 0, 0}},
      {"four values", {40, 30, 20, 10}, LIMIT, {25, 4, 35, 15, 0, 0, 20}},
      {"nine values have no deciles", series(90, -10, 9), LIMIT, {50, 9, 75, 25, 0, 0, 50}},
      {"ten values take positions 3 and 8, 9", series(100, -10, 10), LIMIT, {55, 10, 85, 30, 100, 10, 55}},
      {"twenty values take deciles 2 and 19", series(10, 10, 20), LIMIT, {105, 20, 155, 55, 190, 20, 100}},
      {"thirty-one values", series(131, -1, 31), LIMIT, {116, 31, 124, 108, 129, 103, 16}},
      {"a value at the limit is left out, one below it is used", {900, 899}, LIMIT, {899, 1, 0, 0, 0, 0, 0}},
      {"a stored 0 is never used", {0, 50, 0}, LIMIT, {50, 1, 0, 0, 0, 0, 0}},
      {"nothing stored is never used", {NO_VALUE, NO_VALUE}, LIMIT, {0, 0, 0, 0, 0, 0, 0}},
      {"negative values are used", {-1, 5}, LIMIT, {2, 2, 0, 0, 0, 0, 0}},
      {"a quartile range beyond 16 bits is held at the end of the range",
       {-32768, 899, -32768, 899},
       LIMIT,
       {-15934, 4, 899, -32768, 0, 0, 32767}},
      {"the limit passed is the one applied", {600, 400, 901, 900}, 901, {600, 3, 750, 500, 0, 0, 250}},
  };
  for (const Case& c : CASES) {
    auto store = make_month(31);
    int day = 0;
    for (const std::int16_t v : c.day_values) put_hourly_value(*store, ++day, NOON, v);
    const Computed computed = compute(*store, c.limit);
    EXPECT_EQ(computed.statistics.hours[NOON], c.expected) << c.what;
  }
}

TEST(HourlyStatisticsTest, EveryHourHasItsOwnRowAndTheRestAreCleared) {
  auto store = make_month(31);
  put_hourly_value(*store, 1, 1, 11);
  put_hourly_value(*store, 1, 24, 240);
  put_hourly_value(*store, 2, 24, 242);
  const Computed computed = compute(*store);
  for (int hour = 1; hour <= HOURS_PER_DAY; ++hour) {
    HourlyStatisticsRow expected{};
    if (hour == 1) expected = {11, 1, 0, 0, 0, 0, 0};
    if (hour == 24) expected = {241, 2, 0, 0, 0, 0, 0};
    EXPECT_EQ(computed.statistics.hours[static_cast<std::size_t>(hour)], expected) << "hour " << hour;
  }
}

TEST(HourlyStatisticsTest, OnlyTheHourlySoundingsOfTheMonthsDaysAreUsed) {
  auto store = make_month(28);
  put_hourly_value(*store, 1, NOON, 10);
  put_hourly_value(*store, 2, NOON, 20);
  add_sounding(*store, 3, 120100, 30);  // stored, but not the day's hourly sounding
  put_hourly_value(*store, 28, NOON, 60);
  put_hourly_value(*store, 29, NOON, 500);  // after the month's end
  put_hourly_value(*store, 31, NOON, 500);
  const Computed computed = compute(*store);
  EXPECT_EQ(computed.statistics.hours[NOON], (HourlyStatisticsRow{20, 3, 40, 15, 0, 0, 25}));
}

TEST(HourlyStatisticsTest, SlashFreeFallsOnlyForAUsedValueWithASlash) {
  struct Case {
    const char* what;
    int day;
    int hour;
    std::int16_t value;
    bool hourly;  // whether the slashed sounding is the day's hourly sounding
    std::int16_t expected_slash_free;
  };
  const Case CASES[] = {
      {"used value at noon", 2, NOON, 50, true, 0},         {"used value of another hour", 5, 24, 50, true, 0},
      {"value at the limit", 2, NOON, 900, true, 1},        {"stored 0", 2, NOON, 0, true, 1},
      {"nothing stored", 2, NOON, NO_VALUE, true, 1},       {"not the hourly sounding", 1, NOON, 50, false, 1},
      {"day after the month's end", 31, NOON, 50, true, 1},
  };
  for (const Case& c : CASES) {
    auto store = make_month(30);
    put_hourly_value(*store, 1, NOON, 60, ' ');
    if (c.hourly) {
      put_hourly_value(*store, c.day, c.hour, c.value, '/');
    } else {
      add_sounding(*store, c.day, c.hour * 10000 + 200, c.value, '/');
    }
    EXPECT_EQ(compute(*store).slash_free, c.expected_slash_free) << c.what;
  }
  EXPECT_EQ(compute(*make_month(30)).slash_free, 1) << "empty month";
}

TEST(HourlyStatisticsTest, QuartilePositionsAreTheHalfMiddlesExceptForThreeAndTen) {
  for (int n = 4; n <= 31; ++n) {
    if (n == 10) continue;
    // The lower half is positions 1..n/2 and the upper half the last n/2 positions; a quartile is a half's middle.
    const int half = n / 2;
    const int lower_first = (half + 1) / 2;
    const int lower_second = half / 2 + 1;
    const QuartilePositions& p = QUARTILE_POSITIONS[static_cast<std::size_t>(n)];
    EXPECT_EQ(p.lower_first, lower_first) << "n = " << n;
    EXPECT_EQ(p.lower_second, lower_second) << "n = " << n;
    EXPECT_EQ(p.upper_first, n - half + lower_first) << "n = " << n;
    EXPECT_EQ(p.upper_second, n - half + lower_second) << "n = " << n;
  }
  const QuartilePositions& three = QUARTILE_POSITIONS[3];
  EXPECT_EQ(three.lower_first, 1);
  EXPECT_EQ(three.lower_second, 2);
  EXPECT_EQ(three.upper_first, 2);
  EXPECT_EQ(three.upper_second, 3);
  const QuartilePositions& ten = QUARTILE_POSITIONS[10];
  EXPECT_EQ(ten.lower_first, 3);
  EXPECT_EQ(ten.lower_second, 3);
  EXPECT_EQ(ten.upper_first, 8);
  EXPECT_EQ(ten.upper_second, 9);
}

TEST(HourlyStatisticsTest, SortAscendingSortsOnlyPositionsOneToN) {
  using List = std::array<std::int16_t, MAX_DAYS + 1>;
  auto list_of = [](std::initializer_list<std::int16_t> entries) {
    List list;
    list.fill(-7);
    std::copy(entries.begin(), entries.end(), list.begin());
    return list;
  };
  List descending;
  List ascending;
  for (int i = 0; i <= MAX_DAYS; ++i) {
    descending[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i == 0 ? 99 : 32 - i);
    ascending[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i == 0 ? 99 : i);
  }
  struct Case {
    const char* what;
    List list;
    int n;
    List expected;
  };
  const Case CASES[] = {
      {"nothing to sort", list_of({99, 5, 3}), 0, list_of({99, 5, 3})},
      {"one entry", list_of({99, 5, 3}), 1, list_of({99, 5, 3})},
      {"signed values and repeats", list_of({99, 3, -2, 7, -2, 0}), 5, list_of({99, -2, -2, 0, 3, 7})},
      {"entries after n stay", list_of({99, 9, 8, 7, 1, 2}), 3, list_of({99, 7, 8, 9, 1, 2})},
      {"all 31", descending, 31, ascending},
  };
  for (const Case& c : CASES) {
    List list = c.list;
    sort_ascending(list, c.n);
    EXPECT_EQ(list, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace ionomonth
