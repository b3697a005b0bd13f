// The letters of an hour's median and the values left out by their letters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stats/hourly_statistics.h"
#include "support/month_fixture.h"

namespace ionomonth {
namespace {

constexpr int NOON = 12;

// A month whose noon sounding of day i is the i-th of `cells`, each written as in a station's tabulation: the value
// (none where it is blank), then its qualifying and its descriptive letter, blanks for none ("38UF", "41 F", "  B").
struct LetteredMonth {
  // Takes at most 31 cells, one a day, each with at least its two letter columns: the unsigned
  // cell.size() - 2 would wrap around on a shorter one. The flag letter goes to add_sounding and
  // is separate from the cell's own two letters.
  explicit LetteredMonth(const std::vector<std::string>& cells, char flag_letter = ' ') : store(make_month(31)) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const std::string& cell = cells[i];
      const std::string digits = cell.substr(0, cell.size() - 2);
      // A blank value has to be caught before std::stoi, which throws when it finds no digits.
      const bool has_value = digits.find_first_not_of(' ') != std::string::npos;
      const int day = static_cast<int>(i) + 1;
      const auto value = static_cast<std::int16_t>(has_value ? std::stoi(digits) : NO_VALUE);
      const int slot = add_sounding(*store, day, NOON * 10000, value, flag_letter);
      // The letters can be set only after add_sounding has returned the slot they are filed under.
      store->qualifying[FIXTURE_CHARACTERISTIC][day][slot] = cell[cell.size() - 2];
      store->descriptive[FIXTURE_CHARACTERISTIC][day][slot] = cell.back();
      hourly_ionogram[day][NOON] = static_cast<std::int16_t>(slot);
    }
  }

  [[nodiscard]] HourlyStatistics compute(const ExcludedLetters& excluded = {}, LettersLeftOut* left_out = nullptr) {
    return compute_hourly_statistics(*store, hourly_ionogram, FIXTURE_CHARACTERISTIC, excluded, left_out);
  }

  std::unique_ptr<MonthStore> store;
  HourlyIonogram hourly_ionogram{};
};

// The median with its two letters, as a tabulation prints it: "47UF", "40 F".
std::string median_cell(const HourlyStatisticsRow& row) {
  // The number becomes a string first, so the letters are appended to it; added to the number
  // itself, a char would count as an integer.
  return std::to_string(row.median) + row.median_qualifying + row.median_descriptive;
}

// Already in ascending order, so the median is the tenth cell, 47. That cell has no letters, which
// shows that the letters of \"47UF\" come from the whole hour and not from the middle value.
const std::vector<std::string> NINETEEN = {"30UF", "35UF", "40UF", "40UF", "41UF", "41 F", "46UF",
                                           "46UF", "46UF", "47  ", "49UF", "49UF", "50UF", "55UF",
                                           "57UF", "58UF", "58UF", "59UF", "67UF"};

// A letter must be on strictly more than half of the values used, and the qualifying and
// descriptive letters are decided separately. With 24 values, U on 12 is not enough and F on 18
// is; the median is (40 + 41) / 2 = 40, cut from 40.5. E passes on 3 of 5 and fails on 2 of 5.
TEST(MedianLettersTest, ALetterOfMoreThanHalfTheValuesUsed) {
  struct Case {
    const char* what;
    std::vector<std::string> cells;
    int count;
    const char* median;
  };
  const Case CASES[] = {
      {"U on 17 of 19, F on 18", NINETEEN, 19, "47UF"},
      {"U on exactly 12 of 24, F on 18",
       {"28UF", "29UF", "30  ", "33UF", "33 F", "33UF", "35  ", "39 F", "39UF", "39UF", "39 R", "40 F",
        "41UF", "42UR", "44UF", "46UF", "46 F", "47  ", "47 F", "58 F", "58 F", "58UR", "59 F", "61UF"},
       24,
       "40 F"},
      {"letters alone are no value", {"   B", "  A ", "   S", "45  ", "47U ", "49  "}, 3, "47  "},
      {"E on 3 of 5", {"20E ", "21E ", "22E ", "30  ", "31  "}, 5, "22E "},
      {"E on 2 of 5", {"20E ", "22E ", "25  ", "30  ", "31  "}, 5, "25  "},
      {"one value", {"73UF"}, 1, "73UF"},
      {"half of two", {"50U ", "60  "}, 2, "55  "},
      {"a slash or a blank is no letter, even on most values", {"10//", "20//", "30  ", "40/ "}, 4, "25  "},
      {"values of no use carry no letters", {"0UF", "900UF", "950UF", "40  "}, 1, "40  "},
  };
  for (const Case& c : CASES) {
    LetteredMonth month(c.cells);
    // Kept in a local because the row below is a reference into it.
    const HourlyStatistics statistics = month.compute();
    const HourlyStatisticsRow& row = statistics.hours[NOON];
    EXPECT_EQ(row.count, c.count) << c.what;
    EXPECT_EQ(median_cell(row), c.median) << c.what;
  }
}

// The letters are expected to be spaces, not null characters, though both soundings carry U and F.
TEST(MedianLettersTest, AnHourWithoutValuesHasNoMedianLetters) {
  LetteredMonth month({"  UF", "  UF"});
  const HourlyStatistics statistics = month.compute();
  EXPECT_EQ(statistics.hours[NOON].count, 0);
  EXPECT_EQ(statistics.hours[NOON].median_qualifying, ' ');
  EXPECT_EQ(statistics.hours[NOON].median_descriptive, ' ');
}

TEST(MedianLettersTest, ValuesCarryingAnExcludedLetterLeaveTheStatistics) {
  struct Case {
    const char* what;
    std::vector<std::string> cells;
    const char* excluded;
    int count;
    const char* median;
    std::int16_t lower_quartile;
    std::vector<std::pair<char, int>> left_out;  // the letters that left values out, and how many
    int values_left_out;
  };
  // Without the U values 41 and 47 remain: the median is 44, F on one of two is no majority, and
  // two values give no quartile, hence 0. In the fourth case 30DE counts for both D and E, and
  // 33DD once for D, so the letters add up to 6 while only 5 values left.
  const Case CASES[] = {
      {"U leaves 17 of 19", NINETEEN, "U", 2, "44  ", 0, {{'U', 17}}, 17},
      {"F leaves 18 of 19", NINETEEN, "F", 1, "47  ", 0, {{'F', 18}}, 18},
      {"a letter that no value carries", NINETEEN, "DE", 19, "47UF", 41, {}, 0},
      {"qualifying or descriptive, each counted",
       {"30DE", "31D ", "32 E", "33DD", "34U ", "35  ", "36  "},
       "DEU",
       2,
       "35  ",
       0,
       {{'D', 3}, {'E', 2}, {'U', 1}},
       5},
      {"letters without a value, and values of no use, leave nothing out",
       {"  D ", "0 D ", "900D ", "41  ", "43  ", "45D "},
       "D",
       2,
       "42  ",
       0,
       {{'D', 1}},
       1},
  };
  for (const Case& c : CASES) {
    LetteredMonth month(c.cells);
    // A new tally for each case, so that no counts carry over from the case before.
    LettersLeftOut left_out;
    const HourlyStatistics statistics = month.compute(ExcludedLetters(c.excluded), &left_out);
    const HourlyStatisticsRow& row = statistics.hours[NOON];
    EXPECT_EQ(row.count, c.count) << c.what;
    EXPECT_EQ(median_cell(row), c.median) << c.what;
    EXPECT_EQ(row.lower_quartile, c.lower_quartile) << c.what;
    LettersLeftOut expected;
    // The cast keeps the index from being negative where char is signed. Letters not listed stay
    // at their initial count, so the comparison also catches a count under an unexpected letter.
    for (const auto& [letter, count] : c.left_out) expected.by_letter[static_cast<unsigned char>(letter)] = count;
    EXPECT_EQ(left_out.by_letter, expected.by_letter) << c.what;
    EXPECT_EQ(left_out.values, c.values_left_out) << c.what;
  }
}

// Both values carry the slash as their flag letter. Once D excludes them, no used value has a
// slash and the flag stays true.
TEST(MedianLettersTest, AValueLeftOutByItsLettersLeavesTheSlashAlone) {
  LetteredMonth month({"40D ", "41D "}, '/');
  EXPECT_FALSE(month.compute().slash_free);
  EXPECT_TRUE(month.compute(ExcludedLetters("D")).slash_free);
}

}  // namespace
}  // namespace ionomonth
