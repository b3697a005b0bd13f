// The operator's console: the answers come in, the dialogue and the messages go out, the errors go to their own
// stream. The run takes its streams as parameters so that a test can be the operator.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace ionomonth {

struct Console {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
};

// A console message: one line of a single blank followed by the text.
void say(Console& console, std::string_view text);

// Reads the operator's next line, without its line end, after flushing what the console shows. Returns false at the
// end of the console input.
[[nodiscard]] bool read_answer(Console& console, std::string& line);

}  // namespace ionomonth
