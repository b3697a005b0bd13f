/*
 * Supplies the benchmarks with input files, runs child processes and turns their measured times
 * into counters. Inputs are built on first use inside one scratch folder and their paths kept in
 * function statics, so later callers get the same file. Every child, the sample generator
 * included, goes through run_process, which also supplies the CPU times. Failures come back as an
 * empty path, a false ok, 0 or -1, which callers have to test.
 */
#include "bench_files.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "reader/ionogram_record.h"

extern char** environ;

namespace ionomonth {
namespace {

// Owns the folder: copying is deleted because two owners would each remove the same tree.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ionomonth-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name only after success;
    // otherwise path_ stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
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
  // Made at the first call and destroyed at normal program exit, which is what deletes the files.
  static const ScratchFolder folder;
  return folder.path();
}

const std::string& sample_month_file(const SampleMonth& month, int months) {
  // Keyed by name and month count, not by options, so two kinds of month need different names. Map
  // entries stay put when others are added, so returned references remain valid.
  static std::map<std::pair<std::string, int>, std::string> files;
  static const std::string none;
  if (const auto found = files.find({month.name, months}); found != files.end()) return found->second;
  if (scratch_folder().empty()) return none;
  const std::string path = scratch_folder() + "/" + month.name + "-" + std::to_string(months) + ".txt";
  std::vector<std::string> generator = {IONOMONTH_SAMPLE_GENERATOR};
  std::istringstream options(month.options);
  // Splits at blanks: "--days 31 --cadence 1" becomes four arguments.
  for (std::string option; options >> option;) generator.push_back(option);
  generator.insert(generator.end(), {"--months", std::to_string(months), path});
  const ProcessRun run = run_process(generator, "/dev/null");
  // A failure is not stored, so the next call tries again.
  if (!run.ok) return none;
  return files.emplace(std::pair{std::string(month.name), months}, path).first->second;
}

std::string real_station_files() {
  const std::filesystem::path folder =
      std::filesystem::path(IONOMONTH_SOURCE_DIR).parent_path() / "shared" / "real-sao";
  std::error_code error;
  return std::filesystem::is_directory(folder, error) ? folder.string() : std::string();
}

std::string tromso_folder() {
  const std::string real = real_station_files();
  return real.empty() ? real : real + "/pi-tgo__digisonde24h/data";
}

const std::string& real_jicamarca_month() {
  // Initialised once, so an empty result is kept too and not retried.
  static const std::string month = []() -> std::string {
    const std::string real = real_station_files();
    if (real.empty() || scratch_folder().empty()) return {};
    const std::string day =
        file_bytes(real + "/TAOGenna__inversion-algorithm-plasma-frequency-profile/sao_files/JI91J_20240511(132).SAO");
    if (day.empty()) return {};
    constexpr int YEAR = 2024, MONTH = 5, DAYS = 31, FIRST_DAY_OF_YEAR = 122;  // 1 May 2024, a leap year
    std::string out;
    for (int day_of_month = 1; day_of_month <= DAYS; ++day_of_month) {
      char date[16];  // the year, the day of the year, the month and the day of the month of a preface
      // Eleven digits: day 31 gives day of the year 122 + 31 - 1 = 152, hence "20241520531".
      std::snprintf(date, sizeof date, "%04d%03d%02d%02d", YEAR, FIRST_DAY_OF_YEAR + day_of_month - 1, MONTH,
                    day_of_month);
      for (std::size_t start = 0; start < day.size();) {
        // Without a further LF, find returns npos and min picks size - 1, so end becomes size and
        // an unterminated last line is still copied.
        const std::size_t end = std::min(day.find('\n', start), day.size() - 1) + 1;
        std::string line = day.substr(start, end - start);
        // Overwrites the eleven characters from offset 2 with as many, so the line keeps its
        // length and columns.
        if (begins_with_preface(line)) line.replace(2, std::strlen(date), date);
        out += line;
        start = end;
      }
    }
    const std::string path = scratch_folder() + "/real-jicamarca.txt";
    std::ofstream(path, std::ios::binary) << out;
    // The temporary stream above is already closed here, so comparing sizes reveals a short write.
    return file_bytes(path).size() == out.size() ? path : std::string();
  }();
  return month;
}

const std::string& empty_input_file() {
  static const std::string path = [] {
    if (scratch_folder().empty()) return std::string();
    const std::string empty = scratch_folder() + "/empty.txt";
    return std::ofstream(empty) ? empty : std::string();
  }();
  return path;
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ProcessRun run_process(const std::vector<std::string>& argv, const std::string& input_file) {
  std::vector<char*> arguments;
  // The pointers borrow argv's strings, which outlive the spawn; the list must end with a null
  // pointer.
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
  // wait4 gives this child's own usage, where RUSAGE_CHILDREN would add up all children waited for
  // so far.
  if (wait4(child, &status, 0, &usage) != child) return run;
  run.cpu_seconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  // Death by a signal counts as failure, as does a non-zero status.
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

long peak_resident_kb(const std::vector<std::string>& argv, const std::string& input_file) {
  const std::string time_program = "/usr/bin/time";
  if (access(time_program.c_str(), X_OK) != 0) return 0;
  const std::string report = scratch_folder() + "/peak-rss.txt";
  // With -o the figure goes to a file, since run_process discards standard error.
  std::vector<std::string> timed = {time_program, "-f", "%M", "-o", report};
  timed.insert(timed.end(), argv.begin(), argv.end());
  if (!run_process(timed, input_file).ok) return 0;
  return std::atol(file_bytes(report).c_str());
}

int pin_to_one_cpu() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // Process id 0 means the calling thread; threads and children started later inherit its mask.
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
  // The last one, which takes fewer of the machine's interrupts than the first one usually does.
  for (std::size_t cpu = CPU_SETSIZE; cpu-- > 0;) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) return -1;
    return static_cast<int>(cpu);
  }
  return -1;
}

// Takes a copy, so sorting leaves the caller's order alone. For 3, 1, 2, 10 half is 2 and the
// result (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void report_whole_run(benchmark::State& state, const std::string& input, const WholeRunTimes& times,
                      const std::vector<std::string>& argv, const std::string& standard_input) {
  std::uintmax_t bytes = 0;
  if (std::filesystem::is_directory(input)) {
    for (const auto& entry : std::filesystem::directory_iterator(input)) bytes += entry.file_size();
  } else {
    bytes = std::filesystem::file_size(input);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes));
  state.counters["ms"] = 1000.0 * median(times.program_seconds);
  state.counters["wc_ms"] = 1000.0 * median(times.wc_seconds);
  // A ratio of medians, not a median of per-iteration ratios.
  state.counters["x_wc"] = median(times.program_seconds) / median(times.wc_seconds);
  // Starts one more run, outside the timed iterations, so its cost enters no median.
  state.counters["peak_rss_kB"] = static_cast<double>(peak_resident_kb(argv, standard_input));
}

}  // namespace ionomonth
