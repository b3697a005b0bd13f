/*
 * Checks append_log_line against whole lines, in which the last two time values do not appear.
 */
#include "report/log_line.h"

#include <gtest/gtest.h>

#include <string>

namespace ionomonth {
namespace {

TEST(LogLineTest, FiveBlanksTheTextAndFourFieldsOfFive) {
  std::string line;
  append_log_line(line, 7, {1991, 123, 14, 30, 15});
  EXPECT_EQ(line, "     ionogram #, yr,day,hour:    7 1991  123   14\n");
  EXPECT_EQ(line.size(), 50u);
  line.clear();
  // Six digits do not fit a field of five, which is then filled with asterisks.
  append_log_line(line, 100000, {2005, 1, 0, 0, 0});
  EXPECT_EQ(line, "     ionogram #, yr,day,hour:***** 2005    1    0\n");
}

}  // namespace
}  // namespace ionomonth
