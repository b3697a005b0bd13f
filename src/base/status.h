// The outcome of a step of the run: success, or the one message with which the run stops.
#pragma once

#include <string>
#include <utility>

#include "base/messages.h"

namespace ionomonth {

class [[nodiscard]] Status {
 public:
  Status() = default;
  // A failure: the run stops with `text`, which standard error shows after the program's name (message_line), and
  // exits with `exit_status`. A text of several lines begins each line after the first with message_line itself.
  static Status failure(std::string text, int exit_status = 1) { return Status(std::move(text), exit_status); }

  [[nodiscard]] bool ok() const { return exit_status_ == 0; }
  // The words of the failure, without the program's name in front.
  [[nodiscard]] const std::string& text() const { return text_; }
  // The failure as standard error shows it: message_line(text()).
  [[nodiscard]] std::string message() const { return message_line(text_); }
  [[nodiscard]] int exit_status() const { return exit_status_; }

 private:
  Status(std::string text, int exit_status) : text_(std::move(text)), exit_status_(exit_status) {}

  std::string text_;
  int exit_status_ = 0;
};

// A bad command line: `text`, then a line that points to --help; exit status 2.
[[nodiscard]] Status usage_failure(const std::string& text);

}  // namespace ionomonth
