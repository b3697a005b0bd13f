// What the tabulation costs a whole run: the SAO 4 month, whose records carry letters, run in turn without and with
// --tabulation (and --exclude-letters, which the tabulation's statistics then follow), on the one CPU that the
// benchmark program is pinned to. `ms` and `tabulation_ms` are the medians of the two runs' CPU times, and
// `tabulation_pct` the median, pair by pair, of what the second costs more than the first, in per cent of the first.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_files.h"

namespace ionomonth {
namespace {

const SampleMonth& sao4_month() {
  for (const SampleMonth& month : SAMPLE_MONTHS) {
    if (std::string(month.name) == "Sao4") return month;
  }
  return SAMPLE_MONTHS[0];
}

void tabulation_run(benchmark::State& state) {
  const std::string& input = sample_month_file(sao4_month(), 1);
  if (input.empty()) {
    state.SkipWithError("the month could not be generated");
    return;
  }
  const std::string folder = scratch_folder() + "/run-Tabulation";
  std::filesystem::create_directories(folder);
  const std::vector<std::string> plain = {IONOMONTH_BINARY,
                                          "--input",
                                          input,
                                          "--report",
                                          folder + "/month.report",
                                          "--log",
                                          folder + "/month.log",
                                          "--listing",
                                          folder + "/month.listing",
                                          "--station",
                                          "Benchmark Station",
                                          "--system",
                                          "Benchmark Sounder",
                                          "--scaling",
                                          "automatic",
                                          "--editing",
                                          "not-edited"};
  std::vector<std::string> tabulated = plain;
  tabulated.insert(tabulated.end(), {"--tabulation", folder + "/month.tab", "--exclude-letters", "DEU"});
  std::vector<double> plain_seconds, tabulated_seconds, extra;
  for (auto _ : state) {
    const ProcessRun without = run_process(plain, "/dev/null");
    const ProcessRun with = run_process(tabulated, "/dev/null");
    if (!without.ok || !with.ok) {
      state.SkipWithError("the program failed");
      return;
    }
    state.SetIterationTime(with.cpu_seconds);
    plain_seconds.push_back(without.cpu_seconds);
    tabulated_seconds.push_back(with.cpu_seconds);
    extra.push_back(100.0 * (with.cpu_seconds - without.cpu_seconds) / without.cpu_seconds);
  }
  state.counters["ms"] = 1000.0 * median(plain_seconds);
  state.counters["tabulation_ms"] = 1000.0 * median(tabulated_seconds);
  state.counters["tabulation_pct"] = median(extra);
}

const bool REGISTERED = [] {
  benchmark::RegisterBenchmark("WholeRun/Sao4Tabulation", tabulation_run)
      ->UseManualTime()
      ->MinTime(4.0)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace ionomonth
