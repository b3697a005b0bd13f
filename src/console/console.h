// The operator's console: the answers come in, the dialogue and the messages go out, the errors go to their own
// stream. The run takes its streams as parameters so that a test can be the operator.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "base/status.h"

namespace ionomonth {

// The longest console line taken as an answer, in bytes without its line end.
inline constexpr std::size_t MAX_ANSWER_BYTES = 4096;

struct Console {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  // Whether the answers are typed at a terminal, found once at the start of the run. An operator there can type a
  // mistyped menu word again; a script or a file cannot, and its next answers were written for the next questions.
  bool input_is_terminal = false;
  // Whether standard output was closed when the program started (main opened it on /dev/null, so that no file takes
  // its place): "-" then names no output.
  bool output_closed = false;
};

// A console message: the free-format line of `text` (fields/output_fields.h), a blank before the text.
void say(Console& console, std::string_view text);

// Reads the operator's next line into `line`, without its line end (LF or CR LF), after flushing what the console
// shows; a last line without a newline is a line too. Fails at the end of the console input, and on a line longer
// than MAX_ANSWER_BYTES, which is not kept whole.
Status read_answer(Console& console, std::string& line);

}  // namespace ionomonth
