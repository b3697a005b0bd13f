// Whole runs of the program on each kind of sample month from a file, with every question of the dialogue answered
// through its standard input and the outputs in a temporary folder. Each run is followed by `wc -l` on the same file,
// so that the two are measured side by side under the same conditions. The figures are CPU time (user + system) of
// each child on the one CPU that the benchmark program is pinned to, never the wall clock: `ms` and `wc_ms` are the
// medians over the iterations, `x_wc` their ratio, and the iteration time that the benchmark reports is the
// program's CPU time.
//
// One month, and four months of which three are skipped as other months: the cost per byte should be the same.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "bench_files.h"

namespace ionomonth {
namespace {

// The answers of the dialogue: input file, report file, station, manual scaling, edited, system.
std::string answers_file(const std::string& input, const std::string& folder) {
  const std::string path = folder + "/answers.txt";
  std::ofstream(path) << input << '\n'
                      << folder << "/month.report\n"
                      << "Benchmark Station\n1\n1\nBenchmark Sounder\n";
  return path;
}

void whole_run(benchmark::State& state, const SampleMonth& month) {
  const int months = static_cast<int>(state.range(0));
  const std::string& input = sample_month_file(month, months);
  if (input.empty()) {
    state.SkipWithError("the month could not be generated");
    return;
  }
  const std::string folder = scratch_folder() + "/run-" + month.name + "-" + std::to_string(months);
  std::filesystem::create_directories(folder);
  const std::string answers = answers_file(input, folder);
  const std::vector<std::string> program = {IONOMONTH_BINARY, folder + "/month.log", folder + "/month.listing"};
  const std::vector<std::string> wc = {"wc", "-l", input};
  WholeRunTimes times;
  for (auto _ : state) {
    const ProcessRun run = run_process(program, answers);
    const ProcessRun counted = run_process(wc, "/dev/null");
    if (!run.ok || !counted.ok) {
      state.SkipWithError("the program or wc -l failed");
      return;
    }
    state.SetIterationTime(run.cpu_seconds);
    times.program_seconds.push_back(run.cpu_seconds);
    times.wc_seconds.push_back(counted.cpu_seconds);
  }
  report_whole_run(state, input, times, program, answers);
}

const bool REGISTERED = [] {
  for (const SampleMonth& month : SAMPLE_MONTHS) {
    const std::string name = std::string("WholeRun/") + month.name + "FromFile";
    benchmark::RegisterBenchmark(name.c_str(), whole_run, month)
        ->ArgName("months")
        ->Arg(1)
        ->Arg(4)
        ->UseManualTime()
        ->MinTime(2.0)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace ionomonth
