/*
 * Gives tests a temporary folder that lives as long as its object, plus file helpers and a way to
 * run a program through the shell. run_program redirects the program's streams to files in a
 * scratch subfolder, reads them back once the program has ended and removes the subfolder before
 * returning.
 */
#include "support/temp_folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ionomonth {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ionomonth-test-XXXXXX").string();
  // mkdtemp replaces the X's inside the buffer it is given, so the pattern holds the real name
  // afterwards. On failure path_ stays empty.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

void write_file(const std::string& path, const std::string& contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

bool file_exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

namespace {

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and a new quote opened: it's becomes 'it'\''s'.
      out.append("'\\''");
    } else {
      out.push_back(c);
    }
  }
  out.push_back('\'');
  return out;
}

}  // namespace

std::string shell_command(const std::string& binary, const std::vector<std::string>& arguments) {
  std::string command = quoted(binary);
  for (const std::string& argument : arguments) command += ' ' + quoted(argument);
  return command;
}

int run_in_shell(const std::string& folder, const std::string& command) {
  const int raw = std::system(("cd " + quoted(folder) + " && " + command).c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

ProgramRun run_program(const std::string& binary, const std::string& folder, const std::vector<std::string>& arguments,
                       const std::string& console_input, bool close_input) {
  const std::string scratch = folder + "/" + SCRATCH_FOLDER;
  std::filesystem::create_directories(scratch);
  write_file(scratch + "/stdin", console_input);
  std::string command = "cd " + quoted(folder) + " && " + shell_command(binary, arguments);
  // "<&-" starts the program with descriptor 0 closed, which differs from an empty input: reads
  // fail instead of meeting the end of the file.
  command += close_input ? " <&-" : " < " + quoted(scratch + "/stdin");
  command += " > " + quoted(scratch + "/stdout") + " 2> " + quoted(scratch + "/stderr");
  const int raw = std::system(command.c_str());
  ProgramRun result;
  // The raw value is a wait status, and the exit code can be taken from it just when the shell
  // ended normally.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = read_file(scratch + "/stdout");
  result.err = read_file(scratch + "/stderr");
  std::filesystem::remove_all(scratch);
  return result;
}

}  // namespace ionomonth
