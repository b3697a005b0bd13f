/*
 * Scans a name byte by byte, stopping at the first ASCII control character.
 */
#include "console/header_names.h"

#include <algorithm>

namespace ionomonth {

bool holds_control_character(std::string_view name) noexcept {
  constexpr unsigned char FIRST_PRINTABLE = 0x20;
  constexpr unsigned char DEL = 0x7F;
  return std::any_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, UTF-8 bytes would otherwise compare as negative, below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    return byte < FIRST_PRINTABLE || byte == DEL;
  });
}

}  // namespace ionomonth
