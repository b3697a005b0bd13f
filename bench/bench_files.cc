/*
 * Makes the benchmarks' input files, runs child processes and turns what they used into counters.
 * sample_month_file and peak_resident_kb both start their children through run_process and write
 * under scratch_folder, whose one static object removes the folder at normal program exit.
 * run_process reports a failed start, wait or exit through `ok`, so its callers check that before
 * they use a file the child should have written. report_whole_run comes last, once the caller's
 * loop has filled the times.
 */
#include "bench_files.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "ionomonth-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    // With an error code, remove_all does not throw on a file system error; an exception leaving
    // the destructor would end the program.
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  // A copy's destructor would delete the folder while the other object still names it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

double seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + 1e-6 * static_cast<double>(time.tv_usec);
}

}  // namespace

const std::string& scratch_folder() {
  static const ScratchFolder folder;
  return folder.path();
}

const std::string& sample_month_file(const SampleMonth& month, int months) {
  // Map entries stay where they are when others are added, so references returned earlier remain
  // valid. Failures are not entered, and the next call tries again.
  static std::map<std::pair<std::string, int>, std::string> files;
  static const std::string none;
  if (const auto found = files.find({month.name, months}); found != files.end()) return found->second;
  if (scratch_folder().empty()) return none;
  const std::string path = scratch_folder() + "/" + month.name + "-" + std::to_string(months) + ".txt";
  std::vector<std::string> generator = {IONOMONTH_SAMPLE_GENERATOR};
  std::istringstream options(month.options);
  // Splits at blanks with no quoting: "--days 31 --cadence 1" becomes four arguments.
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
  // The pointers borrow the strings of `argv`, which outlive the spawn call.
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input_file.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  ProcessRun run;
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  // Waits for this child by its id, so the usage is not mixed with that of earlier children.
  if (wait4(child, &status, 0, &usage) != child) return run;
  run.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  // The exit status has meaning only after a normal exit; a child killed by a signal is not ok.
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

long peak_resident_kb(const std::vector<std::string>& argv, const std::string& input_file) {
  const std::string time_program = "/usr/bin/time";
  if (access(time_program.c_str(), X_OK) != 0) return 0;
  const std::string report = scratch_folder() + "/peak-rss.txt";
  // The figure goes to a file with -o because run_process discards standard error.
  std::vector<std::string> timed = {time_program, "-f", "%M", "-o", report};
  timed.insert(timed.end(), argv.begin(), argv.end());
  if (!run_process(timed, input_file).ok) return 0;
  return std::atol(file_bytes(report).c_str());
}

int pin_to_one_cpu() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
  // The last one, which takes fewer of the machine's interrupts than the first one usually does.
  for (std::size_t cpu = CPU_SETSIZE; cpu-- > 0;) {
    // With CPUs 0 to 7 allowed, the loop passes over the higher numbers and pins to 7.
    if (!CPU_ISSET(cpu, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) return -1;
    return static_cast<int>(cpu);
  }
  return -1;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // Sorted 1, 2, 3 gives half 1 and the median 2; sorted 1, 2, 3, 4 gives half 2 and (2 + 3) / 2 =
  // 2.5.
  const std::size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void report_whole_run(benchmark::State& state, const std::string& input, const WholeRunTimes& times,
                      const std::vector<std::string>& argv, const std::string& standard_input) {
  state.SetBytesProcessed(state.iterations() * static_cast<long>(std::filesystem::file_size(input)));
  state.counters["ms"] = 1000.0 * median(times.program_seconds);
  state.counters["wc_ms"] = 1000.0 * median(times.wc_seconds);
  // A ratio of medians, not a median of ratios: 0.2 s against 0.05 s gives 4.
  state.counters["x_wc"] = median(times.program_seconds) / median(times.wc_seconds);
  state.counters["peak_rss_kB"] = static_cast<double>(peak_resident_kb(argv, standard_input));
}

}  // namespace ionomonth
