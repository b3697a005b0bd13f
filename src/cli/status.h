// The outcome of a step of the run: success, or the one message with which the run stops.
#pragma once

#include <string>
#include <utility>

namespace ionomonth {

class [[nodiscard]] Status {
 public:
  Status() = default;
  // A failure; `message` is printed on standard error as it stands and the run exits with `exit_status`.
  static Status failure(std::string message, int exit_status = 1) { return Status(std::move(message), exit_status); }

  [[nodiscard]] bool ok() const { return exit_status_ == 0; }
  [[nodiscard]] const std::string& message() const { return message_; }
  [[nodiscard]] int exit_status() const { return exit_status_; }

 private:
  Status(std::string message, int exit_status) : message_(std::move(message)), exit_status_(exit_status) {}

  std::string message_;
  int exit_status_ = 0;
};

}  // namespace ionomonth
