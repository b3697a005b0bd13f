/*
 * Checks that month_file_name puts the year and two-digit month in place of each {month} and keeps
 * the rest of the pattern.
 */
#include "outputs/month_patterns.h"

#include <gtest/gtest.h>

namespace ionomonth {
namespace {

TEST(MonthPatternsTest, EveryPlaceholderOfAPatternTakesTheMonth) {
  struct Case {
    const char* pattern;
    int year, month;
    const char* expected;
  };
  // A placeholder without its closing brace stays as written; in {{month}} the outer braces
  // remain.
  const Case CASES[] = {
      {"out/{month}.report", 1996, 3, "out/1996-03.report"},
      {"{month}", 2024, 12, "2024-12"},
      {"{month}/{month}.csv", 1950, 1, "1950-01/1950-01.csv"},
      {"a{month", 1996, 3, "a{month"},
      {"{{month}}", 1996, 3, "{1996-03}"},
  };
  for (const Case& c : CASES) EXPECT_EQ(month_file_name(c.pattern, c.year, c.month), c.expected) << c.pattern;
}

}  // namespace
}  // namespace ionomonth
