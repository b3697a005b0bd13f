#include "reader/sao_xml_time.h"

#include <gtest/gtest.h>

#include <string>

namespace ionomonth {
namespace {

TEST(SaoXmlTimeTest, BothFormsGiveTheTimeStampAndTheDateTheyState) {
  struct Case {
    std::string text;
    int year, day_of_year, hour, minute, second, month, day;
  };
  const Case CASES[] = {
      {"2026-04-08 -098 20:50:00.000", 2026, 98, 20, 50, 0, 4, 8},
      {"2026-04-08T20:50:00.000Z", 2026, 98, 20, 50, 0, 4, 8},
      // The fraction, of any length or none, is dropped; so may the Z be left out; white space around is ignored.
      {"2020-04-04 -095 23:59:59.999999", 2020, 95, 23, 59, 59, 4, 4},
      {"2020-04-04 -095 00:00:01", 2020, 95, 0, 0, 1, 4, 4},
      {"2020-04-04T00:00:01.5", 2020, 95, 0, 0, 1, 4, 4},
      {"2020-04-04T00:00:01Z", 2020, 95, 0, 0, 1, 4, 4},
      {" \t2020-04-04T00:00:01Z\n", 2020, 95, 0, 0, 1, 4, 4},
      // The ISO form's day of the year is its date's, by the month store's calendar, whose leap years are Gregorian.
      {"2024-03-01T12:00:00Z", 2024, 61, 12, 0, 0, 3, 1},
      {"2023-03-01T12:00:00Z", 2023, 60, 12, 0, 0, 3, 1},
      {"2100-12-31T12:00:00Z", 2100, 365, 12, 0, 0, 12, 31},
      {"2000-12-31T12:00:00Z", 2000, 366, 12, 0, 0, 12, 31},
      // Dates that no calendar has are read as they stand, to be found impossible when filed.
      {"2026-02-30T10:00:00Z", 2026, 61, 10, 0, 0, 2, 30},
      {"2026-13-01T10:00:00Z", 2026, 0, 10, 0, 0, 13, 1},
      {"2026-00-01T10:00:00Z", 2026, 0, 10, 0, 0, 0, 1},
      {"2026-04-08 -099 24:60:60", 2026, 99, 24, 60, 60, 4, 8},
  };
  for (const Case& c : CASES) {
    SoundingTime time{};
    ASSERT_TRUE(read_start_time(c.text, time)) << c.text;
    EXPECT_EQ(time.year, c.year) << c.text;
    EXPECT_EQ(time.day_of_year, c.day_of_year) << c.text;
    EXPECT_EQ(time.hour, c.hour) << c.text;
    EXPECT_EQ(time.minute, c.minute) << c.text;
    EXPECT_EQ(time.second, c.second) << c.text;
    EXPECT_TRUE(time.states_date) << c.text;
    EXPECT_EQ(time.stated_month, c.month) << c.text;
    EXPECT_EQ(time.stated_day, c.day) << c.text;
  }
}

TEST(SaoXmlTimeTest, ATextInNeitherFormCannotBeRead) {
  const std::string TEXTS[] = {
      "",
      "   ",
      "2026-04-08",                     // no time of day
      "2026-04-08 20:50:00",            // no day of the year
      "2026-04-08 -98 20:50:00",        // two digits of it
      "2026-4-08T20:50:00Z",            // one digit of the month
      "26-04-08T20:50:00Z",             // two of the year
      "2026-04-08T20:50Z",              // no seconds
      "2026-04-08T20:50:00.Z",          // a point without a digit
      "2026-04-08T20:50:00+00:00",      // an offset
      "2026-04-08T20:50:00ZZ",          // something after the Z
      "2026-04-08 -098 20:50:00.000Z",  // a Z on the other form
      "2026-04-08t20:50:00Z",           // a small t
      "2026-04-08  -098 20:50:00",      // two blanks
      "2026-04-0a 20:50:00",            // a letter
      "+026-04-08T20:50:00Z",           // a sign
  };
  for (const std::string& text : TEXTS) {
    SoundingTime time{1, 2, 3, 4, 5};
    EXPECT_FALSE(read_start_time(text, time)) << text;
    EXPECT_EQ(time.year, 1) << text;
    EXPECT_EQ(time.second, 5) << text;
  }
}

}  // namespace
}  // namespace ionomonth
