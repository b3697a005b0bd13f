#include "stats/hourly_statistics.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

#include "store/catalogue.h"
#include "store/letters.h"

namespace ionomonth {

// clang-format off
const OneBased<QuartilePositions, MAX_DAYS> QUARTILE_POSITIONS = {{{
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {1, 2, 2, 3},   {1, 2, 3, 4},   {1, 2, 4, 5},   {2, 2, 5, 5},   {2, 2, 6, 6},    // n = 3..7
    {2, 3, 6, 7},   {2, 3, 7, 8},   {3, 3, 8, 9},   {3, 3, 9, 9},   {3, 4, 9, 10},   // n = 8..12
    {3, 4, 10, 11}, {4, 4, 11, 11}, {4, 4, 12, 12}, {4, 5, 12, 13}, {4, 5, 13, 14},  // n = 13..17
    {5, 5, 14, 14}, {5, 5, 15, 15}, {5, 6, 15, 16}, {5, 6, 16, 17}, {6, 6, 17, 17},  // n = 18..22
    {6, 6, 18, 18}, {6, 7, 18, 19}, {6, 7, 19, 20}, {7, 7, 20, 20}, {7, 7, 21, 21},  // n = 23..27
    {7, 8, 21, 22}, {7, 8, 22, 23}, {8, 8, 23, 23}, {8, 8, 24, 24},                  // n = 28..31
}}};
// clang-format on

namespace {

// An hour's values, one per day at most, in positions 1..n.
using HourValues = OneBased<std::int16_t, MAX_DAYS>;
// The qualifying or the descriptive letters of an hour's values, in the values' day order.
using HourLetters = OneBased<char, MAX_DAYS>;

// The values used for an hour and their letters, positions 1..n.
struct HourSample {
  HourValues values{};
  HourLetters qualifying{};
  HourLetters descriptive{};
  int n = 0;
};

// The mean of two list entries, halved toward zero. Always within 16 bits: it lies between the two entries.
std::int16_t mean_of(const HourValues& hour_values, int first, int second) {
  const int sum = hour_values[first] + hour_values[second];
  return static_cast<std::int16_t>(sum / 2);
}

// The difference of two 16-bit quartiles can leave 16 bits only for negative values far below the others; it is
// held at the end of the range rather than wrapped into a small, plausible-looking number.
std::int16_t clamped_difference(std::int16_t upper, std::int16_t lower) {
  const int difference = upper - lower;
  return static_cast<std::int16_t>(
      std::clamp<int>(difference, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// The values of one characteristic at its hourly soundings, and the letters whose values are left out.
struct HourlySource {
  const MonthStore& store;
  const HourlyIonogram& hourly_ionogram;
  const ValueGrid& values;
  const LetterGrid& letters;
  const LetterGrid& qualifying;
  const LetterGrid& descriptive;
  const ExcludedLetters& excluded;
};

// Whether a value with these letters is left out by them; if so, counts it under each excluded letter it carries.
bool left_out_by_letters(const ExcludedLetters& excluded, char qualifying, char descriptive, LettersLeftOut& left_out) {
  const bool by_qualifying = excluded.contains(qualifying);
  const bool by_descriptive = excluded.contains(descriptive) && descriptive != qualifying;
  if (by_qualifying) ++left_out.by_letter[static_cast<unsigned char>(qualifying)];
  if (by_descriptive) ++left_out.by_letter[static_cast<unsigned char>(descriptive)];
  const bool left = by_qualifying || excluded.contains(descriptive);
  if (left) ++left_out.values;
  return left;
}

// Gathers, in day order, the values of hour column `hour` that enter the statistics and are not left out by their
// letters, with those letters; clears `slash_free` when one of them carries the "/" letter.
void gather_hour_values(const HourlySource& source, int hour, HourSample& sample, bool& slash_free,
                        LettersLeftOut& left_out) {
  sample.values.fill(0);
  sample.n = 0;
  for (int day = 1; day <= source.store.days_in_month; ++day) {
    const int slot = source.hourly_ionogram[day][hour];
    if (slot == 0) continue;
    const std::int16_t v = source.values[day][slot];
    if (!enters_statistics(v)) continue;
    const char qualifying = source.qualifying[day][slot];
    const char descriptive = source.descriptive[day][slot];
    if (left_out_by_letters(source.excluded, qualifying, descriptive, left_out)) continue;
    ++sample.n;
    sample.values[sample.n] = v;
    sample.qualifying[sample.n] = qualifying;
    sample.descriptive[sample.n] = descriptive;
    if (source.letters[day][slot] == '/') slash_free = false;
  }
}

// The letter that more than half of the n letters are, a blank when none is: the one candidate that a single pass
// of pairing off unequal letters leaves, if it is a letter and is counted more than n / 2 times.
char majority_letter(const HourLetters& letters, int n) {
  char candidate = ' ';
  int lead = 0;
  for (int i = 1; i <= n; ++i) {
    if (lead == 0) candidate = letters[i];
    lead += letters[i] == candidate ? 1 : -1;
  }
  if (!is_letter(candidate)) return ' ';
  int count = 0;
  for (int i = 1; i <= n; ++i) count += letters[i] == candidate ? 1 : 0;
  return 2 * count > n ? candidate : ' ';
}

// Sorts positions 1..n of the list into ascending order of their signed values. Each value goes straight to its
// place, the count of the values below it, found by comparing it with all 31 places at once (the places past n hold
// the highest value, and are never below): no comparison decides a jump, which on the values of a month, in no order,
// a processor would mostly foresee wrongly. Equal values share one place, and the places they leave empty after it
// take the value before them.
void sort_ascending(HourValues& hour_values, int n) noexcept {
  std::array<std::int16_t, MAX_DAYS> unsorted;
  unsorted.fill(std::numeric_limits<std::int16_t>::max());
  std::copy(hour_values.begin(), hour_values.begin() + n, unsorted.begin());
  std::array<std::int16_t, MAX_DAYS> sorted;
  sorted.fill(std::numeric_limits<std::int16_t>::min());
  for (int i = 0; i < n; ++i) {
    const std::int16_t value = unsorted[static_cast<std::size_t>(i)];
    int below = 0;
    for (const std::int16_t other : unsorted) below += other < value ? 1 : 0;
    sorted[static_cast<std::size_t>(below)] = value;
  }
  for (int i = 1; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    sorted[at] = std::max(sorted[at], sorted[at - 1]);
  }
  std::copy(sorted.begin(), sorted.begin() + n, hour_values.begin());
}

// Fills `row` from the n sorted values; statistics that n does not allow are left as they are (0).
void summarise_hour(const HourValues& hour_values, int n, HourlyStatisticsRow& row) {
  const int m = n / 2;
  row.median = n % 2 == 0 ? mean_of(hour_values, m, m + 1) : hour_values[m + 1];
  if (n >= QUARTILE_MINIMUM_COUNT) {
    const QuartilePositions& p = QUARTILE_POSITIONS[n];
    row.upper_quartile = mean_of(hour_values, p.upper_first, p.upper_second);
    row.lower_quartile = mean_of(hour_values, p.lower_first, p.lower_second);
    row.quartile_range = clamped_difference(row.upper_quartile, row.lower_quartile);
  }
  if (n >= DECILE_MINIMUM_COUNT) {
    const int t = n / 10;
    row.upper_decile = hour_values[n - t + 1];
    row.lower_decile = hour_values[t];
  }
}

}  // namespace

HourlyStatistics compute_hourly_statistics(const MonthStore& store, const HourlyIonogram& hourly_ionogram, int k,
                                           const ExcludedLetters& excluded, LettersLeftOut* left_out) noexcept {
  const HourlySource source{
      store, hourly_ionogram, store.values[k], store.letters[k], store.qualifying[k], store.descriptive[k], excluded};
  HourlyStatistics statistics;
  LettersLeftOut counted;
  HourSample sample;
  for (int hour = 1; hour <= HOURS_PER_DAY; ++hour) {
    gather_hour_values(source, hour, sample, statistics.slash_free, counted);
    const int n = sample.n;
    HourlyStatisticsRow& row = statistics.hours[hour];
    row.count = static_cast<std::int16_t>(n);
    if (n == 0) continue;
    row.median_qualifying = majority_letter(sample.qualifying, n);
    row.median_descriptive = majority_letter(sample.descriptive, n);
    sort_ascending(sample.values, n);
    summarise_hour(sample.values, n, row);
  }
  if (left_out != nullptr) *left_out += counted;
  return statistics;
}

}  // namespace ionomonth
