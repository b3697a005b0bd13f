// A folder of its own for each test, removed afterwards, and small helpers to put files in it and read them back.
#pragma once

#include <string>
#include <vector>

namespace ionomonth {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }
  // The absolute path of `name` in the folder.
  [[nodiscard]] std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void write_file(const std::string& path, const std::string& contents);
// The file's bytes; empty when it cannot be read.
[[nodiscard]] std::string read_file(const std::string& path);
[[nodiscard]] bool file_exists(const std::string& path);

// The output of a program run in a folder.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Where run_program keeps the console input and output of a run, inside the run's folder; removed afterwards.
inline constexpr const char* SCRATCH_FOLDER = ".run";

// `binary` and `arguments`, each quoted for the shell.
[[nodiscard]] std::string shell_command(const std::string& binary, const std::vector<std::string>& arguments);

// Runs `command` with the shell in `folder`; its exit status, -1 when a signal ended it.
int run_in_shell(const std::string& folder, const std::string& command);

// Runs the program `binary` in `folder` with `arguments`, its standard input read from `console_input` (or closed
// when `close_input` is set).
ProgramRun run_program(const std::string& binary, const std::string& folder, const std::vector<std::string>& arguments,
                       const std::string& console_input, bool close_input = false);

}  // namespace ionomonth
