// One output file of the run (report, log or listing): every write, flush and close is checked, and a failure
// becomes a Status that names the file and the system's reason.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "driver/status.h"

namespace ionomonth {

class OutputFile {
 public:
  // `role` names the file in messages: "report file", "log file", "listing file".
  explicit OutputFile(std::string role) : role_(std::move(role)) {}
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates `name`, or writes it over from its beginning.
  Status open(const std::string& name);
  [[nodiscard]] bool is_open() const { return file_ != nullptr; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& role() const { return role_; }

  Status write(std::string_view text);
  // Flushes and closes; a file that was never opened closes successfully.
  Status close();

 private:
  Status failure(std::string_view doing, int error) const;

  std::string role_;
  std::string name_;
  std::FILE* file_ = nullptr;
};

}  // namespace ionomonth
