/*
 * Writes console messages, reads the operator's answers a byte at a time up to a fixed length, and
 * turns text into plain ASCII for display.
 */
#include "driver/console.h"

#include <cstdio>

#include "fields/output_fields.h"

namespace ionomonth {

void say(Console& console, std::string_view text) {
  std::string line;
  append_free_format_line(line, text);
  console.out << line;
}

Status read_answer(Console& console, std::string& line) {
  console.out.flush();
  line.clear();
  // With true the sentry skips no leading white space, so an empty line arrives as an empty answer
  // and leading blanks are kept.
  const std::istream::sentry readable(console.in, true);
  std::streambuf* in = console.in.rdbuf();
  int c = readable ? in->sbumpc() : EOF;
  if (c == EOF) {
    console.in.setstate(std::ios::eofbit | std::ios::failbit);
    return Status::failure("ionomonth: the console input ended before the dialogue was complete");
  }
  // At most one byte past the longest answer is kept, for the CR of a DOS line end; the rest is never read.
  for (; c != EOF && c != '\n' && line.size() <= MAX_ANSWER_BYTES; c = in->sbumpc()) line += static_cast<char>(c);
  // A CR goes only when the line or the input ends right after it; one followed by further bytes
  // counts towards the length.
  if (!line.empty() && line.back() == '\r' && (c == '\n' || c == EOF)) line.pop_back();
  if (line.size() > MAX_ANSWER_BYTES) {
    return Status::failure("ionomonth: a console line is longer than " + std::to_string(MAX_ANSWER_BYTES) + " bytes");
  }
  return {};
}

std::string printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped too, so a typed "\x41" cannot be taken for an escaped byte.
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      shown += c;
    } else {
      // Four characters, such as \x09 for a tab, and the terminating null.
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    }
  }
  return shown;
}

}  // namespace ionomonth
