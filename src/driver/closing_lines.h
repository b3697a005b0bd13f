// The closing lines of a run whose input --input names, which account for every record: after the lines of --month
// and --each-month, the records read and the files they came from, then one line for each reason that left
// something out, with its count, in a fixed order. A station that points the program at a folder sees at the end
// what its month holds and what it does not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "driver/gather_month.h"
#include "driver/month_runs.h"
#include "stats/excluded_letters.h"

namespace ionomonth {

// What the closing lines count: the input files, and what became of their soundings.
struct RunAccount {
  const InputTally& input;
  const FilingTally& filing;
  bool month_chosen;  // --month or --each-month, which choose what becomes of the records of other months
  // The letters of --exclude-letters, as given, and the values they left out of the months written; none without it.
  std::string_view excluded_letters = {};
  const LettersLeftOut* letters_left_out = nullptr;
  // The stored soundings of the months written whose constants are not those of their month's header.
  std::int64_t soundings_of_other_constants = 0;
};

// The closing lines, each without its leading blank and line end, as the console says them:
//   478 records were read from 478 files
//   476 records of other months were left out: 2020-04: 476 (--month YYYY-MM or --each-month writes them)
//   3 records with an impossible date or time were left out
//   1 record cut short by the end of a file was left out
//   2 soundings were left out of days already full
//   1 file holding no ionogram records was passed over
//   476 SAO.XML twins of SAO files read were passed over
//   1 damaged file was left out from its damaged record on
//   230 distances of 9999 or more were taken as 3000 km
//   230 stored soundings carry other constants than the header of their month
//   4 values were left out by --exclude-letters: D: 3, E: 2, U: 0
// The first is always there, the others only with a count; the hint of the second only where `month_chosen` is not. The
// last names each letter of --exclude-letters once, in the order given, with the values that carried it (a value
// with two of them counts under each).
[[nodiscard]] std::vector<std::string> closing_lines(const RunAccount& account);

}  // namespace ionomonth
