// Empty cells of the CSV files of soundings, as the tests of both files build their expected rows.
#pragma once

#include <cstddef>
#include <string>

#include "store/catalogue.h"

namespace ionomonth {

// `n` characteristics with neither value nor letter.
inline std::string empty_pairs(std::size_t n) { return std::string(2 * n, ','); }

// The qualifying and descriptive letters of every characteristic, none of which the fixtures give.
inline const std::string NO_LETTERS(2 * CHARACTERISTIC_COUNT, ',');

}  // namespace ionomonth
