#include "console/console.h"

#include <cstdio>
#include <cstring>
#include <ios>
#include <system_error>

#include "fields/output_fields.h"

namespace ionomonth {

void say(Console& console, std::string_view text) {
  std::string line;
  append_free_format_line(line, text);
  console.out << line;
}

namespace {

// Reads the bytes of the next line into `line`, as read_answer does; `c` gets the byte that ended it, EOF at the end of
// the console input. Throws what the stream buffer throws on a read error.
void read_line(std::istream& console_in, std::string& line, int& c) {
  const std::istream::sentry readable(console_in, true);
  std::streambuf* in = console_in.rdbuf();
  c = readable ? in->sbumpc() : EOF;
  // At most one byte past the longest answer is kept, for the CR of a DOS line end; the rest is never read.
  for (; c != EOF && c != '\n' && line.size() <= MAX_ANSWER_BYTES; c = in->sbumpc()) line += static_cast<char>(c);
}

}  // namespace

Status read_answer(Console& console, std::string& line) {
  console.out.flush();
  line.clear();
  int c = EOF;
  try {
    read_line(console.in, line, c);
  } catch (const std::ios_base::failure& failure) {
    // The stream buffer of a standard input that is a folder, or not open for reading, or failing to read.
    const std::error_code error = failure.code();
    const bool told = (error.category() == std::generic_category() || error.category() == std::system_category()) &&
                      error.value() != 0;
    return Status::failure("cannot read the console input: " +
                           (told ? error.message() : std::string(std::strerror(EIO))));
  }
  if (c == EOF && line.empty()) {
    console.in.setstate(std::ios::eofbit | std::ios::failbit);
    return Status::failure("the console input ended before the dialogue was complete");
  }
  if (!line.empty() && line.back() == '\r' && (c == '\n' || c == EOF)) line.pop_back();
  if (line.size() > MAX_ANSWER_BYTES) {
    return Status::failure("a console line is longer than " + std::to_string(MAX_ANSWER_BYTES) + " bytes");
  }
  return {};
}

}  // namespace ionomonth
