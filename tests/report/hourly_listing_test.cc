/*
 * Compares the text that write_hourly_ionogram_listing and write_listing_counts append for a month
 * with strings put together by hand. Each test fills a store from make_month, runs one writer and
 * checks its complete output. The expected text runs to MAX_DAYS whatever the month's length,
 * since both writers cover all 31 days. The slot lines come from listing_row, whose own output is
 * checked once against a literal.
 */
#include "report/hourly_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "support/month_fixture.h"

namespace ionomonth {
namespace {

// A listing line of day slots: two blanks, then 24 cells of three columns; hours not in `cells` are "  0".
std::string listing_row(const std::map<int, std::string>& cells) {
  std::string row = "  ";
  for (int hour = 1; hour <= HOURS_PER_DAY; ++hour) {
    // Keys run from 1 to 24, with 00 UT under 24: the sounding at 00:02 of day 30 is expected in
    // the last cell.
    const auto it = cells.find(hour);
    row += it == cells.end() ? "  0" : it->second;
  }
  row += '\n';
  return row;
}

TEST(HourlyListingTest, TitleThenAnEmptyLineAndASlotLineForAll31Days) {
  auto store = make_month(30);
  add_sounding(*store, 1, 120000);
  // Soundings at 06:30 take slots 1 to 100 of day 3 but serve no hour, so only the next one, at
  // 07:00, shows in the row.
  for (int i = 0; i < 100; ++i) add_sounding(*store, 3, 63000);
  add_sounding(*store, 3, 70000);  // slot 101 fills its field
  add_sounding(*store, 30, 200);

  const HourlyIonogram hourly_ionogram = choose_hourly_ionograms(*store);
  // Text already in the string must survive, because the writer appends.
  std::string listing = "kept\n";
  write_hourly_ionogram_listing(hourly_ionogram, listing);

  std::string expected = "kept\n    Ionogram number of hourly value\n";
  for (int day = 1; day <= MAX_DAYS; ++day) {
    expected += "\n";
    if (day == 1) {
      expected += listing_row({{12, "  1"}});
    } else if (day == 3) {
      expected += listing_row({{7, "101"}});
    } else if (day == 30) {
      expected += listing_row({{24, "  1"}});
    } else {
      expected += listing_row({});
    }
  }
  EXPECT_EQ(listing, expected);
  EXPECT_EQ(listing_row({}), "    0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0  0\n");
  // "kept" and the title are two lines, and 31 days of an empty and a slot line are 62: 64 in all.
  EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 1 + 63);
  EXPECT_EQ(hourly_ionogram[3][7], 101);
}

TEST(HourlyListingTest, EmptyMonthListsZerosForAll31Days) {
  auto store = make_month(0);
  std::string listing;
  write_hourly_ionogram_listing(choose_hourly_ionograms(*store), listing);
  std::string expected = "    Ionogram number of hourly value\n";
  for (int day = 1; day <= MAX_DAYS; ++day) {
    expected += '\n';
    expected += listing_row({});
  }
  EXPECT_EQ(listing, expected);
}

TEST(ListingCountsTest, CountsOfAll31DaysThenTwoEmptyLines) {
  auto store = make_month(30);
  store->measurements_per_day[1] = 3;
  store->measurements_per_day[2] = 12;
  store->measurements_per_day[30] = 288;
  store->measurements_per_day[31] = 5;  // after the month's end, still listed
  std::string listing;
  write_listing_counts(*store, listing);
  std::string expected = " measurements/day\n   3  12";
  for (int day = 3; day <= 29; ++day) expected += "   0";
  expected += " 288   5\n\n\n";
  EXPECT_EQ(listing, expected);
  // The title line and its line break take 18 characters, so the search starts at the counts: 31
  // fields of four columns.
  EXPECT_EQ(listing.find('\n', 18) - 18, 124u) << "the counts line is 124 columns";
}

}  // namespace
}  // namespace ionomonth
