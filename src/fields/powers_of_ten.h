// Scaling a decimal integer by a power of ten into the nearest float, the step that ends the reading of every real
// field, written once for the single-field and the row routines.
#pragma once

#include <cstdint>

namespace ionomonth {

// The powers of ten that are exact floats: 10^10 = 2^10 x 5^10 and 5^10 < 2^24.
inline constexpr float EXACT_POWERS_OF_TEN[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
inline constexpr int MAX_EXACT_POWER = 10;
// The integers up to here are exact floats.
inline constexpr std::uint64_t MAX_EXACT_INTEGER = std::uint64_t{1} << 24;

// Sets `magnitude` to `digits` x 10^`exponent`, the float nearest to it, ties to even, and returns true, when
// `digits` is at most MAX_EXACT_INTEGER and `exponent` within +-MAX_EXACT_POWER: both operands are then exact floats,
// and one IEEE multiplication or division rounds their exact result once. Returns false, leaving `magnitude` alone,
// otherwise.
[[nodiscard]] inline bool scale_exactly(std::uint64_t digits, int exponent, float& magnitude) noexcept {
  if (digits > MAX_EXACT_INTEGER || exponent < -MAX_EXACT_POWER || exponent > MAX_EXACT_POWER) return false;
  const auto n = static_cast<float>(digits);
  magnitude = exponent >= 0 ? n * EXACT_POWERS_OF_TEN[exponent] : n / EXACT_POWERS_OF_TEN[-exponent];
  return true;
}

}  // namespace ionomonth
