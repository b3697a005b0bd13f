// The operator's console: the answers come in, the dialogue and the messages go out, the errors go to their own
// stream. The run takes its streams as parameters so that a test can be the operator; the program's own are the
// standard descriptors, read and written without the C++ streams, whose set-up at every start (the standard stream
// objects and the locale) a short run would pay for.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "base/status.h"

namespace ionomonth {

// The longest console line taken as an answer, in bytes without its line end.
inline constexpr std::size_t MAX_ANSWER_BYTES = 4096;

// Text written to a descriptor, held until a flush when `buffered` (standard output) or written at once (standard
// error). A failed write fails every later flush, and nothing more is written.
class DescriptorOutput {
 public:
  // `tie`, when given, is flushed before anything is written here, so that text sent to it earlier comes first.
  DescriptorOutput(int descriptor, bool buffered, DescriptorOutput* tie = nullptr)
      : descriptor_(descriptor), buffered_(buffered), tie_(tie) {}
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  void write(std::string_view text);
  // Writes what waits; false once a write has failed.
  bool flush();

 private:
  void write_now(std::string_view text);

  int descriptor_;
  bool buffered_;
  DescriptorOutput* tie_;
  bool failed_ = false;
  std::string waiting_;
};

// Bytes read from a descriptor a block at a time. Once it has ended, it reads nothing more.
class DescriptorInput {
 public:
  explicit DescriptorInput(int descriptor) : descriptor_(descriptor) {}
  DescriptorInput(const DescriptorInput&) = delete;
  DescriptorInput& operator=(const DescriptorInput&) = delete;

  // The next byte, or -1 at the end of the input; -1 with `error` set (an errno value) when a read failed.
  int next_byte(int& error);
  void end() { ended_ = true; }

 private:
  int descriptor_;
  bool ended_ = false;
  std::string block_;
  std::size_t next_ = 0;
};

// Where the console's text goes: a descriptor, or a test's stream (either converts, so that a console is written as
// its three streams).
class ConsoleOutput {
 public:
  ConsoleOutput(DescriptorOutput& file) : file_(&file) {}
  ConsoleOutput(std::ostream& stream) : stream_(&stream) {}

  ConsoleOutput& operator<<(std::string_view text);
  ConsoleOutput& operator<<(char c) { return *this << std::string_view(&c, 1); }
  // Writes what waits; false once a write has failed.
  bool flush();

 private:
  DescriptorOutput* file_ = nullptr;
  std::ostream* stream_ = nullptr;
};

// Where the answers come from: a descriptor, or a test's stream. Once it has ended, it reads nothing more.
class ConsoleInput {
 public:
  ConsoleInput(DescriptorInput& file) : file_(&file) {}
  ConsoleInput(std::istream& stream) : stream_(&stream) {}

  // Reads the bytes of the next line into `line`, as read_answer does; `c` gets the byte that ended it, -1 at the
  // end of the input. A failed read gives its errno value (EIO when it told none), else 0.
  [[nodiscard]] int read_line(std::string& line, int& c);
  // Marks the input ended.
  void end();

 private:
  DescriptorInput* file_ = nullptr;
  std::istream* stream_ = nullptr;
};

struct Console {
  ConsoleInput in;
  ConsoleOutput out;
  ConsoleOutput err;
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
