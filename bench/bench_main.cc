// The benchmark program's start: it pins itself to one CPU before any benchmark starts a child, so that the whole
// runs are measured as an archive runs them, one month per core, and says so at the head of its output.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_files.h"

int main(int argc, char** argv) {
  const int cpu = ionomonth::pin_to_one_cpu();
  benchmark::AddCustomContext("pinned_to_cpu", cpu < 0 ? std::string("none (not pinned)") : std::to_string(cpu));
  benchmark::AddCustomContext("whole_run_times",
                              "CPU time (user + system) of each child, every thread of it on that one CPU; "
                              "ms and wc_ms are medians");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
