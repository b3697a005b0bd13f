// Whole runs of the program on maximal months from a file, with every question of the dialogue answered through
// its standard input and the outputs in a temporary folder. Each run is followed by `wc -l` on the same file, so that
// the two are measured side by side under the same conditions; `x_wc` is the ratio of their mean times.
//
// One month, and four months of which three are skipped as other months: the cost per byte should be the same.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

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

void whole_run(benchmark::State& state) {
  const int months = static_cast<int>(state.range(0));
  const std::string& input = maximal_month_file(months);
  if (input.empty()) {
    state.SkipWithError("the maximal month could not be generated");
    return;
  }
  const std::string folder = scratch_folder() + "/run-" + std::to_string(months);
  std::filesystem::create_directories(folder);
  const std::string answers = answers_file(input, folder);
  const std::vector<std::string> program = {IONOMONTH_BINARY, folder + "/month.log", folder + "/month.listing"};
  const std::vector<std::string> wc = {"wc", "-l", input};
  double program_seconds = 0.0, wc_seconds = 0.0;
  for (auto _ : state) {
    const ProcessRun run = run_process(program, answers);
    const ProcessRun counted = run_process(wc, "/dev/null");
    if (!run.ok || !counted.ok) {
      state.SkipWithError("the program or wc -l failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    program_seconds += run.seconds;
    wc_seconds += counted.seconds;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<long>(std::filesystem::file_size(input)));
  state.counters["wc_ms"] = 1000.0 * wc_seconds / iterations;
  state.counters["x_wc"] = program_seconds / wc_seconds;
  state.counters["peak_rss_kB"] = static_cast<double>(peak_resident_kb(program, answers));
}

BENCHMARK(whole_run)
    ->Name("WholeRun/MaximalFromFile")
    ->ArgName("months")
    ->Arg(1)
    ->Arg(4)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ionomonth
