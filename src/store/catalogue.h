// The fourteen ionospheric characteristics that a month gathers, in their fixed order, and how a record's real value
// becomes the scaled 16-bit integer that the month store keeps.
//
// The index k (1..14) is at once the characteristic's position in a record's values and flags and the order in which
// the report prints the catalogue lines and the tables. Names, unit labels and codes are printed exactly as they
// stand here, leading blanks and leading zeros included: they are part of the report's contract.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "store/one_based.h"

namespace ionomonth {

inline constexpr int CHARACTERISTIC_COUNT = 14;

// The value a cell holds when nothing was stored, and the value stored when a characteristic is not available.
inline constexpr std::int16_t NO_VALUE = 9999;

// The limit of the stored values that the report uses: a value from it upwards stays out of the statistics, one above
// it is printed as a blank cell, and a stored 0 counts as no value in both. NO_VALUE and every bound rule's result
// lie above it.
inline constexpr std::int16_t VALUE_LIMIT = 900;

// Whether a stored value enters the statistics, and so the exports: below VALUE_LIMIT and not 0. NO_VALUE never does.
[[nodiscard]] constexpr bool enters_statistics(std::int16_t value) noexcept {
  return value < VALUE_LIMIT && value != 0;
}

// Position, in a record's scaled values (group 4), of the distance for which M3000F2 and MUF3000F2 were scaled.
inline constexpr int DISTANCE_POSITION = 24;
// The only distance at which those two are stored.
inline constexpr float STANDARD_DISTANCE = 3000.0f;

// What happens to a record value above a bound before it is scaled.
enum class BoundRule : std::uint8_t {
  NONE,
  ABOVE_50_BECOMES_99_99,    // x > 50.0 is replaced by 99.99
  ABOVE_9990_BECOMES_99_99,  // x > 9990.0 is replaced by 99.99
  FROM_50_NO_VALUE,          // x >= 50.0 stores NO_VALUE
};

struct Characteristic {
  std::string_view name;        // 10 characters, right-justified
  std::string_view unit_label;  // 10 characters, right-justified: the unit of the stored integer
  std::string_view code;        // 2 decimal digits
  int scale_factor;             // 10, 100 or 1
  double rounding_offset;       // added before scaling
  BoundRule bound_rule;
  bool needs_distance_3000;  // stored only when the record's distance value is exactly STANDARD_DISTANCE
};

// Entry k is characteristic k.
extern const OneBased<Characteristic, CHARACTERISTIC_COUNT> CHARACTERISTIC_CATALOGUE;

// Whether a record whose distance value (scaled value DISTANCE_POSITION) is `distance` supplies a value of
// characteristic `k`: every characteristic does at exactly STANDARD_DISTANCE, the others than M3000F2 and MUF3000F2
// at any distance.
// Inline, as scale_characteristic_value.
[[nodiscard]] inline bool distance_allows_value(int k, float distance) noexcept {
  return distance == STANDARD_DISTANCE || !CHARACTERISTIC_CATALOGUE[k].needs_distance_3000;
}

// The stored integer for record value `x` of characteristic `k`: the bound rule, then (x + rounding_offset) x
// scale_factor formed in double precision from the single-precision `x` and truncated toward zero. A result outside
// the 16-bit signed range is stored as NO_VALUE rather than wrapped into a plausible-looking number.
// Inline, so that filing a sounding scales its fourteen values without a call for each.
[[nodiscard]] inline std::int16_t scale_characteristic_value(int k, float x) noexcept {
  const Characteristic& c = CHARACTERISTIC_CATALOGUE[k];
  double value = x;
  switch (c.bound_rule) {
    case BoundRule::NONE:
      break;
    case BoundRule::ABOVE_50_BECOMES_99_99:
      if (value > 50.0) value = 99.99f;
      break;
    case BoundRule::ABOVE_9990_BECOMES_99_99:
      if (value > 9990.0) value = 99.99f;
      break;
    case BoundRule::FROM_50_NO_VALUE:
      if (value >= 50.0) return NO_VALUE;
      break;
  }
  // Truncated towards zero: within (-32769, 32768), and only there, the truncation fits 16 bits, and a conversion
  // truncates as std::trunc does, without its call (a NaN fails both comparisons).
  const double scaled = (value + c.rounding_offset) * c.scale_factor;
  constexpr double BELOW = std::numeric_limits<std::int16_t>::min() - 1.0;
  constexpr double ABOVE = std::numeric_limits<std::int16_t>::max() + 1.0;
  if (!(scaled > BELOW && scaled < ABOVE)) return NO_VALUE;
  return static_cast<std::int16_t>(static_cast<int>(scaled));
}

}  // namespace ionomonth
