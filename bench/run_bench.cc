// Whole runs of the program, every question answered by its options and the outputs in a temporary folder: on each
// kind of sample month from a file, on a month of the real Jicamarca file's records, on the real Tromsø folder of one
// file per sounding, and on an empty input. Each run is followed by `wc -l` on the same input, so that the two are
// measured side by side under the same conditions. The figures are CPU time (user + system) of each child on the one
// CPU that the benchmark program is pinned to, never the wall clock: `ms` and `wc_ms` are the medians over the
// iterations, `x_wc` their ratio, and the iteration time that the benchmark reports is the program's CPU time.
//
// One month, and four months of which three are skipped as other months: the cost per byte should be the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "bench_files.h"

namespace ionomonth {
namespace {

// The program on `input` (a file or a folder) with every question answered by an option, its outputs in `folder`.
std::vector<std::string> program_on(const std::string& input, const std::string& folder) {
  return {IONOMONTH_BINARY,
          "--input",
          input,
          "--report",
          folder + "/month.report",
          "--station",
          "Benchmark Station",
          "--system",
          "Benchmark Sounder",
          "--scaling",
          "manual",
          "--editing",
          "edited",
          folder + "/month.log",
          folder + "/month.listing"};
}

// `wc -l` on `input`, or on every file of it when it is a folder.
std::vector<std::string> wc_on(const std::string& input) {
  std::vector<std::string> wc = {"wc", "-l"};
  if (!std::filesystem::is_directory(input)) {
    wc.push_back(input);
    return wc;
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(input)) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  wc.insert(wc.end(), files.begin(), files.end());
  return wc;
}

// The whole runs on `input`, named `name` for its outputs' folder; `missing` says why there is no input when it is
// empty.
void whole_run_on(benchmark::State& state, const std::string& input, const std::string& name, const char* missing) {
  if (input.empty()) {
    state.SkipWithError(missing);
    return;
  }
  const std::string folder = scratch_folder() + "/run-" + name;
  std::filesystem::create_directories(folder);
  const std::vector<std::string> program = program_on(input, folder);
  const std::vector<std::string> wc = wc_on(input);
  WholeRunTimes times;
  for (auto _ : state) {
    const ProcessRun run = run_process(program, "/dev/null");
    const ProcessRun counted = run_process(wc, "/dev/null");
    if (!run.ok || !counted.ok) {
      state.SkipWithError("the program or wc -l failed");
      return;
    }
    state.SetIterationTime(run.cpu_seconds);
    times.program_seconds.push_back(run.cpu_seconds);
    times.wc_seconds.push_back(counted.cpu_seconds);
  }
  report_whole_run(state, input, times, program, "/dev/null");
}

void sample_month_run(benchmark::State& state, const SampleMonth& month) {
  const int months = static_cast<int>(state.range(0));
  whole_run_on(state, sample_month_file(month, months), month.name + std::to_string(months),
               "the month could not be generated");
}

constexpr const char* NO_REAL_FILES = "skipped: the real station files (../shared/real-sao) are not there";

void real_jicamarca_run(benchmark::State& state) {
  whole_run_on(state, real_jicamarca_month(), "RealJicamarca", NO_REAL_FILES);
}

void tromso_folder_run(benchmark::State& state) { whole_run_on(state, tromso_folder(), "TromsoFolder", NO_REAL_FILES); }

void empty_input_run(benchmark::State& state) {
  whole_run_on(state, empty_input_file(), "EmptyInput", "the empty input could not be made");
}

const bool REGISTERED = [] {
  const auto timed = [](benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
  };
  for (const SampleMonth& month : SAMPLE_MONTHS) {
    const std::string name = std::string("WholeRun/") + month.name + "FromFile";
    timed(benchmark::RegisterBenchmark(name.c_str(), sample_month_run, month)->ArgName("months")->Arg(1)->Arg(4));
  }
  timed(benchmark::RegisterBenchmark("WholeRun/RealJicamarcaMonthFromFile", real_jicamarca_run));
  timed(benchmark::RegisterBenchmark("WholeRun/RealTromsoFolder", tromso_folder_run));
  timed(benchmark::RegisterBenchmark("WholeRun/EmptyInput", empty_input_run));
  return true;
}();

}  // namespace
}  // namespace ionomonth
