/*
 * Builds message texts as strings and prints nothing; warning_line goes through message_line, so
 * both begin alike.
 */
#include "base/messages.h"

namespace ionomonth {

std::string message_line(std::string_view text) {
  std::string line(PROGRAM_NAME);
  line += ": ";
  line += text;
  return line;
}

std::string warning_line(std::string_view text) {
  std::string line = message_line(WARNING);
  line += text;
  line += '\n';
  return line;
}

}  // namespace ionomonth
