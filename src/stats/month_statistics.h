// The hourly statistics of all fourteen characteristics of the month, computed once from the hourly choice: the
// report prints them one table at a time, and the exports show them all at once.
#pragma once

#include "stats/excluded_letters.h"
#include "stats/hourly_choice.h"
#include "stats/hourly_statistics.h"
#include "store/one_based.h"

namespace ionomonth {

struct MonthStatistics {
  // characteristics[k] for characteristic k = 1..14: its hourly table and its flag.
  OneBased<HourlyStatistics, CHARACTERISTIC_COUNT> characteristics{};
  // The values of every characteristic that their letters left out, by letter.
  LettersLeftOut left_out{};
};

// Every characteristic's statistics as compute_hourly_statistics gives them, with the values that carry a letter of
// `excluded` left out.
[[nodiscard]] MonthStatistics compute_month_statistics(const MonthStore& store, const HourlyIonogram& hourly_ionogram,
                                                       const ExcludedLetters& excluded = {}) noexcept;

}  // namespace ionomonth
