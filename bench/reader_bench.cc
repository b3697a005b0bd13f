// The record reader over the maximal and the varied month held in memory: every record of the month read into one
// record, as the ionogram loop reads them. Reports bytes per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_files.h"
#include "reader/record_reader.h"

namespace ionomonth {
namespace {

void record_reader(benchmark::State& state, const SampleMonth& month) {
  const std::string& path = sample_month_file(month, 1);
  const std::string bytes = path.empty() ? std::string() : file_bytes(path);
  if (bytes.empty()) {
    state.SkipWithError("the month could not be generated");
    return;
  }
  const auto record = std::make_unique<IonogramRecord>();
  FieldError error;
  long records = 0;
  for (auto _ : state) {
    LineSource source{std::string_view(bytes)};
    ReadResult result = ReadResult::RECORD;
    while ((result = read_ionogram_record(source, *record, error)) == ReadResult::RECORD) ++records;
    if (result != ReadResult::END_OF_INPUT) {
      state.SkipWithError("the month could not be read");
      return;
    }
    benchmark::DoNotOptimize(record->scaled_values[1]);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
  state.counters["records"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}

const bool REGISTERED = [] {
  for (const SampleMonth& month : {MAXIMAL_MONTH, VARIED_MONTH}) {
    const std::string name = std::string("RecordReader/") + month.name + "MonthInMemory";
    benchmark::RegisterBenchmark(name.c_str(), record_reader, month)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
}  // namespace ionomonth
