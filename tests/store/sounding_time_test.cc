/*
 * Checks the clock arithmetic of a sounding: packing a time as hhmmss, finding the full hour whose
 * window holds it, deciding whether it serves the next day, and mapping an hour to its report
 * column. Midnight links these: 23:55 falls in the window of hour 24 and serves the next day, and
 * hour 24 is the last column.
 */
#include "store/sounding_time.h"

#include <gtest/gtest.h>

#include <optional>

namespace ionomonth {
namespace {

TEST(SoundingTimeTest, HhmmssPacksAndUnpacks) {
  struct Case {
    int hour, minute, second;
    std::int32_t hhmmss;
  };
  const Case CASES[] = {{0, 0, 0, 0}, {0, 30, 0, 3000}, {1, 0, 0, 10000}, {12, 34, 56, 123456}, {23, 59, 59, 235959}};
  for (const Case& c : CASES) {
    EXPECT_EQ(pack_hhmmss(c.hour, c.minute, c.second), c.hhmmss);
    const ClockTime time = unpack_hhmmss(c.hhmmss);
    EXPECT_EQ(time.hour, c.hour) << c.hhmmss;
    EXPECT_EQ(time.minute, c.minute) << c.hhmmss;
    EXPECT_EQ(time.second, c.second) << c.hhmmss;
  }
}

TEST(SoundingTimeTest, WindowOfTheNearestFullHour) {
  struct Case {
    ClockTime time;
    bool in_window;
    int hour, offset_minutes, distance;
  };
  // The window runs from five minutes before the hour to the end of the fifth minute after it.
  // Seconds do not change the offset: 11:57:30 gives 57 - 60 = -3, and 12:05:59 gives 5 and is in,
  // whereas 12:06:00 is out.
  const Case CASES[] = {
      {{12, 0, 0}, true, 12, 0, 0},    {{12, 5, 59}, true, 12, 5, 5},   {{11, 55, 0}, true, 12, -5, 5},
      {{11, 57, 30}, true, 12, -3, 3}, {{12, 6, 0}, false, 0, 0, 0},    {{11, 54, 59}, false, 0, 0, 0},
      {{0, 3, 0}, true, 0, 3, 3},      {{23, 57, 0}, true, 24, -3, 3},  {{22, 58, 0}, true, 23, -2, 2},
      {{23, 55, 0}, true, 24, -5, 5},  {{23, 59, 59}, true, 24, -1, 1}, {{0, 4, 59}, true, 0, 4, 4},
  };
  for (const Case& c : CASES) {
    const std::optional<NearestHour> nearest = window_hour(c.time);
    const int hhmmss = pack_hhmmss(c.time.hour, c.time.minute, c.time.second);
    ASSERT_EQ(nearest.has_value(), c.in_window) << hhmmss;
    if (!nearest) continue;
    EXPECT_EQ(nearest->hour, c.hour) << hhmmss;
    EXPECT_EQ(nearest->offset_minutes, c.offset_minutes) << hhmmss;
    EXPECT_EQ(nearest->distance(), c.distance) << hhmmss;
  }
}

TEST(SoundingTimeTest, FromTwentyThreeFiftyFiveASoundingServesTheNextDay) {
  EXPECT_FALSE(serves_next_day({23, 54, 59}));
  EXPECT_TRUE(serves_next_day({23, 55, 0}));
  EXPECT_TRUE(serves_next_day({23, 59, 59}));
  // 22:58 lies in a window as well, but in that of hour 23, so the day stays the same.
  EXPECT_FALSE(serves_next_day({22, 58, 0}));
  EXPECT_FALSE(serves_next_day({0, 3, 0}));
}

TEST(SoundingTimeTest, MidnightIsTheReportsLastHourColumn) {
  // Hours 0 and 24 share column 24, so a midnight sounding lands there whichever way its hour is
  // written.
  EXPECT_EQ(hour_column_of(0), 24);
  EXPECT_EQ(hour_column_of(1), 1);
  EXPECT_EQ(hour_column_of(23), 23);
  EXPECT_EQ(hour_column_of(24), 24);
}

}  // namespace
}  // namespace ionomonth
