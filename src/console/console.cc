/*
 * Moves console text between the dialogue and either raw descriptors or C++ streams, whichever
 * pointer the console's ends hold. Buffered output collects until it is large enough or flushed;
 * descriptor input is fetched in blocks and handed out byte by byte. read_answer ties the two
 * directions: it flushes the output, so that the question is visible, then gathers one line and
 * turns a read error, an early end or an overlong line into a failed Status.
 */
#include "console/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "fields/output_fields.h"

namespace ionomonth {
namespace {

// Standard output's text waits until this much is held.
constexpr std::size_t OUTPUT_BUFFER_BYTES = 8192;
// What one read of the console input asks for.
constexpr std::size_t INPUT_BLOCK_BYTES = 8192;

}  // namespace

// One call may take only part of the text, so the loop drops what was accepted and goes on with
// the rest; an interrupted call is repeated.
void DescriptorOutput::write_now(std::string_view text) {
  while (!failed_ && !text.empty()) {
    const ssize_t written = ::write(descriptor_, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      failed_ = true;
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void DescriptorOutput::write(std::string_view text) {
  if (tie_ != nullptr) tie_->flush();
  if (failed_) return;
  if (!buffered_) {
    write_now(text);
    return;
  }
  waiting_ += text;
  if (waiting_.size() >= OUTPUT_BUFFER_BYTES) flush();
}

bool DescriptorOutput::flush() {
  write_now(waiting_);
  // After a failure the text is dropped too, not kept for another try.
  waiting_.clear();
  return !failed_;
}

int DescriptorInput::next_byte(int& error) {
  error = 0;
  while (next_ == block_.size()) {
    if (ended_) return -1;
    block_.resize(INPUT_BLOCK_BYTES);
    const ssize_t got = ::read(descriptor_, block_.data(), block_.size());
    if (got < 0 && errno == EINTR) {
      block_.clear();
      continue;
    }
    error = got < 0 ? (errno != 0 ? errno : EIO) : 0;
    block_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    next_ = 0;
    if (got <= 0) return -1;
  }
  // The cast keeps byte 0xFF at 255, distinct from the -1 that marks the end.
  return static_cast<unsigned char>(block_[next_++]);
}

ConsoleOutput& ConsoleOutput::operator<<(std::string_view text) {
  if (file_ != nullptr) {
    file_->write(text);
  } else {
    *stream_ << text;
  }
  return *this;
}

bool ConsoleOutput::flush() { return file_ != nullptr ? file_->flush() : static_cast<bool>(stream_->flush()); }

int ConsoleInput::read_line(std::string& line, int& c) {
  // At most one byte past the longest answer is kept, for the CR of a DOS line end; the rest is never read.
  if (file_ != nullptr) {
    int error = 0;
    for (c = file_->next_byte(error); c != -1 && c != '\n' && line.size() <= MAX_ANSWER_BYTES;
         c = file_->next_byte(error)) {
      line += static_cast<char>(c);
    }
    return error;
  }
  // The `true` stops the sentry from skipping leading white space, which belongs to the answer.
  const std::istream::sentry readable(*stream_, true);
  std::streambuf* in = stream_->rdbuf();
  c = readable ? in->sbumpc() : EOF;
  for (; c != EOF && c != '\n' && line.size() <= MAX_ANSWER_BYTES; c = in->sbumpc()) line += static_cast<char>(c);
  return 0;
}

void ConsoleInput::end() {
  if (file_ != nullptr) {
    file_->end();
  } else {
    stream_->setstate(std::ios::eofbit | std::ios::failbit);
  }
}

void say(Console& console, std::string_view text) {
  std::string line;
  append_free_format_line(line, text);
  console.out << line;
}

Status read_answer(Console& console, std::string& line) {
  console.out.flush();
  line.clear();
  int c = -1;
  if (const int error = console.in.read_line(line, c); error != 0) {
    return Status::failure("cannot read the console input: " + std::string(std::strerror(error)));
  }
  if (c == -1 && line.empty()) {
    console.in.end();
    return Status::failure("the console input ended before the dialogue was complete");
  }
  // An answer of 4096 bytes ended by CR LF arrives as 4097 bytes with `c` at LF; dropping the CR
  // before the length check brings it back within the limit.
  if (!line.empty() && line.back() == '\r' && (c == '\n' || c == -1)) line.pop_back();
  if (line.size() > MAX_ANSWER_BYTES) {
    return Status::failure("a console line is longer than " + std::to_string(MAX_ANSWER_BYTES) + " bytes");
  }
  return {};
}

}  // namespace ionomonth
