// Whole runs over every month of a file in one pass (--each-month), side by side with one --month run on the same
// file and with one --month run per month, all run in the same iteration. The figures are CPU time (user + system) of
// each child on the one CPU that the benchmark program is pinned to, medians over the iterations: `ms` is the pass's,
// `x_month` its ratio to one --month run's, `x_month_runs` its ratio to the month runs' together, `wc_ms` that of
// `wc -l` on the same file and `x_wc` the pass's ratio to it; the iteration time that the benchmark reports is the
// pass's CPU time. A year of sample months (the generator's default, a sounding every 15 minutes; months:12) and four
// maximal months (months:4).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_files.h"

namespace ionomonth {
namespace {

// The file of `months` consecutive months: twelve default sample months from January 1996, or maximal ones from
// March 1996 (the generator's first month). Empty when generating failed.
const std::string& month_file(int months) {
  if (months != 12) return sample_month_file(MAXIMAL_MONTH, months);
  static const std::string year = [] {
    const std::string path = scratch_folder() + "/year.txt";
    const ProcessRun run =
        run_process({IONOMONTH_SAMPLE_GENERATOR, "--month", "1", "--months", "12", path}, "/dev/null");
    return run.ok ? path : std::string();
  }();
  return year;
}

std::vector<std::string> answers(const std::string& input) {
  return {IONOMONTH_BINARY, "--input", input,       "--station", "Benchmark Station", "--system", "Benchmark Sounder",
          "--scaling",      "manual",  "--editing", "edited"};
}

std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The month `index` (from 0) of month_file(months), as YYYY-MM.
std::string month_text(int months, int index) {
  char text[16];
  std::snprintf(text, sizeof text, "1996-%02d", (months == 12 ? 1 : 3) + index);
  return text;
}

void each_month_run(benchmark::State& state) {
  const int months = static_cast<int>(state.range(0));
  const std::string& input = month_file(months);
  if (input.empty()) {
    state.SkipWithError("the month file could not be generated");
    return;
  }
  const std::string folder = scratch_folder() + "/each-month-" + std::to_string(months);
  std::filesystem::create_directories(folder);
  const std::vector<std::string> pass =
      with(answers(input), {"--each-month", "--report", folder + "/{month}.report", "--listing",
                            folder + "/{month}.listing", "--log", folder + "/pass.log"});
  std::vector<std::vector<std::string>> month_runs;
  for (int m = 0; m < months; ++m) {
    month_runs.push_back(
        with(answers(input), {"--month", month_text(months, m), "--report", folder + "/month.report", "--listing",
                              folder + "/month.listing", "--log", folder + "/month.log"}));
  }
  const std::vector<std::string> wc = {"wc", "-l", input};
  WholeRunTimes times;  // the pass's, beside wc's
  std::vector<double> month_seconds, month_runs_seconds;
  for (auto _ : state) {
    const ProcessRun run = run_process(pass, "/dev/null");
    const ProcessRun counted = run_process(wc, "/dev/null");
    bool ok = run.ok && counted.ok;
    double all_months = 0.0;
    for (std::size_t m = 0; m < month_runs.size() && ok; ++m) {
      const ProcessRun month_run = run_process(month_runs[m], "/dev/null");
      ok = month_run.ok;
      all_months += month_run.cpu_seconds;
      if (m == 0) month_seconds.push_back(month_run.cpu_seconds);  // the first month, as one --month run
    }
    if (!ok) {
      state.SkipWithError("a run or wc -l failed");
      return;
    }
    state.SetIterationTime(run.cpu_seconds);
    times.program_seconds.push_back(run.cpu_seconds);
    month_runs_seconds.push_back(all_months);
    times.wc_seconds.push_back(counted.cpu_seconds);
  }
  report_whole_run(state, input, times, pass, "/dev/null");
  state.counters["x_month"] = median(times.program_seconds) / median(month_seconds);
  state.counters["x_month_runs"] = median(times.program_seconds) / median(month_runs_seconds);
  state.counters["month_peak_rss_kB"] = static_cast<double>(peak_resident_kb(month_runs[0], "/dev/null"));
}

BENCHMARK(each_month_run)
    ->Name("WholeRun/EachMonth")
    ->ArgName("months")
    ->Arg(12)
    ->Arg(4)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ionomonth
