// Builds one hour's statistics for tests of the writers that print them.
#pragma once

#include <cstdint>

#include "stats/hourly_statistics.h"

namespace ionomonth {

// A row of `count` values with these statistics; the quartile range follows from the quartiles.
inline HourlyStatisticsRow statistics_row(std::int16_t count, std::int16_t median, std::int16_t upper_quartile = 0,
                                          std::int16_t lower_quartile = 0, std::int16_t upper_decile = 0,
                                          std::int16_t lower_decile = 0) {
  return {median,
          count,
          upper_quartile,
          lower_quartile,
          upper_decile,
          lower_decile,
          static_cast<std::int16_t>(upper_quartile - lower_quartile)};
}

}  // namespace ionomonth
