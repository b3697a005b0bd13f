/*
 * Escapes text byte by byte, so a UTF-8 letter beyond ASCII becomes several escapes.
 */
#include "base/printable.h"

#include <cstdio>

namespace ionomonth {

std::string printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      shown += c;
    } else {
      // Four characters, such as \x0a, and snprintf's closing NUL.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    }
  }
  return shown;
}

}  // namespace ionomonth
