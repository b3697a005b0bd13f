// The closing lines of a run whose input --input names, which account for every record: after the lines of --month
// and --each-month, the records read and the files they came from, then one line for each reason that left
// something out, with its count, in a fixed order. A station that points the program at a folder sees at the end
// what its month holds and what it does not.
#pragma once

#include <string>
#include <vector>

#include "driver/gather_month.h"
#include "driver/month_runs.h"

namespace ionomonth {

// What the closing lines count: the input files, and what became of their soundings.
struct RunAccount {
  const InputTally& input;
  const FilingTally& filing;
  bool month_chosen;  // --month or --each-month, which choose what becomes of the records of other months
};

// The closing lines, each without its leading blank and line end, as the console says them:
//   478 records were read from 478 files
//   476 records of other months were left out: 2020-04: 476 (--month YYYY-MM or --each-month writes them)
//   3 records with an impossible date or time were left out
//   1 record cut short by the end of a file was left out
//   2 soundings were left out of days already full
//   1 file holding no ionogram records was passed over
//   476 SAO.XML twins of SAO files read were passed over
//   230 distances of 9999 or more were taken as 3000 km
// The first is always there, the others only with a count; the hint of the second only where `month_chosen` is not.
[[nodiscard]] std::vector<std::string> closing_lines(const RunAccount& account);

}  // namespace ionomonth
