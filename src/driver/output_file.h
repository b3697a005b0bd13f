// One output file of the run (report, log, listing or an export): every write, flush and close is checked, and a
// failure becomes a Status that names the file and the system's reason.
//
// A file that the run writes over, or creates, is written as a new file beside it and put in its place only when the
// whole run has succeeded (commit), so that a run that stops leaves every file as it was: the new file is removed
// (discard, or the destructor), as it is too when an interrupt, a hang-up, a termination signal or a broken pipe
// ends the run (a signal ignored at the start, as nohup ignores a hang-up, stays ignored). What exists under the name
// and is not a regular file (a terminal, /dev/null, a FIFO) cannot be replaced that way and is written directly.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "driver/status.h"

namespace ionomonth {

class OutputFile {
 public:
  // `role` names the file in messages, as RunFiles gives each output its role: "report file", "plot file".
  explicit OutputFile(std::string role) : role_(std::move(role)) {}
  // Discards a new file that was not committed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  // Takes over the file of `other`, open or closed, whose commit or discard is then this one's; `other` keeps its
  // role and is left as a file never opened, to be opened again under another name.
  OutputFile(OutputFile&& other);

  // Opens `name` for writing from its beginning. Fails where opening `name` itself for writing would fail: a missing
  // or unwritable folder, a folder of that name, a file that may not be written.
  Status open(const std::string& name);
  [[nodiscard]] bool is_open() const { return file_ != nullptr; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::string& role() const { return role_; }

  Status write(std::string_view text);
  // Flushes and closes; a file that was never opened closes successfully. A new file stays beside its name.
  Status close();
  // Puts the closed new file in the place of its name, with the permission bits of the file it replaces, or those
  // that the umask gives a new file. Does nothing for a file written directly or never opened.
  Status commit();
  // Closes the file, and removes the new file, so that the file under its name keeps its bytes.
  void discard();

 private:
  Status failure(std::string_view doing, int error) const;
  Status open_beside(const std::string& target, mode_t mode);

  std::string role_;
  std::string name_;
  std::string target_;     // the regular file that commit replaces (the file a symbolic link leads to)
  std::string temporary_;  // the new file beside it, until commit or discard
  std::FILE* file_ = nullptr;
};

}  // namespace ionomonth
