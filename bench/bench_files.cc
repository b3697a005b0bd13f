#include "bench_files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace ionomonth {
namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ionomonth-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const std::string& scratch_folder() {
  static const ScratchFolder folder;
  return folder.path();
}

const std::string& sample_month_file(const SampleMonth& month, int months) {
  static std::map<std::pair<std::string, int>, std::string> files;
  static const std::string none;
  if (const auto found = files.find({month.name, months}); found != files.end()) return found->second;
  if (scratch_folder().empty()) return none;
  const std::string path = scratch_folder() + "/" + month.name + "-" + std::to_string(months) + ".txt";
  std::vector<std::string> generator = {IONOMONTH_SAMPLE_GENERATOR};
  std::istringstream options(month.options);
  for (std::string option; options >> option;) generator.push_back(option);
  generator.insert(generator.end(), {"--months", std::to_string(months), path});
  const ProcessRun run = run_process(generator, "/dev/null");
  if (!run.ok) return none;
  return files.emplace(std::pair{std::string(month.name), months}, path).first->second;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ProcessRun run_process(const std::vector<std::string>& argv, const std::string& input_file) {
  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input_file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ProcessRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

long peak_resident_kb(const std::vector<std::string>& argv, const std::string& input_file) {
  const std::string time_program = "/usr/bin/time";
  if (access(time_program.c_str(), X_OK) != 0) return 0;
  const std::string report = scratch_folder() + "/peak-rss.txt";
  std::vector<std::string> timed = {time_program, "-f", "%M", "-o", report};
  timed.insert(timed.end(), argv.begin(), argv.end());
  if (!run_process(timed, input_file).ok) return 0;
  return std::atol(file_bytes(report).c_str());
}

}  // namespace ionomonth
