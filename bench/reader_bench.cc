// The record reader over the maximal and the varied month held in memory: every record of the month read into one
// record, as the ionogram loop reads them, by one loop of the reader and by the record stream with the threads it
// has on this machine, all of them on the one CPU that the benchmark program is pinned to. Reports bytes per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "bench_files.h"
#include "reader/record_reader.h"
#include "reader/record_stream.h"

namespace ionomonth {
namespace {

// With `streamed`, through the record stream.
void record_reader(benchmark::State& state, const SampleMonth& month, bool streamed) {
  const std::string& path = sample_month_file(month, 1);
  const std::string bytes = path.empty() ? std::string() : file_bytes(path);
  if (bytes.empty()) {
    state.SkipWithError("the month could not be generated");
    return;
  }
  const auto record = std::make_unique<IonogramRecord>();
  FieldError error;
  long records = 0;
  const auto size = static_cast<std::int64_t>(bytes.size());
  for (auto _ : state) {
    LineSource source{std::string_view(bytes)};
    std::optional<RecordStream> stream;
    if (streamed) stream.emplace(InputAt{-1, bytes}, size, RecordStream::plan_for(size));
    const auto read = [&] {
      return stream ? stream->read(*record, error) : read_ionogram_record(source, *record, error);
    };
    ReadResult result = ReadResult::RECORD;
    while ((result = read()) == ReadResult::RECORD) ++records;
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
  for (const bool streamed : {false, true}) {
    for (const SampleMonth& month : {MAXIMAL_MONTH, VARIED_MONTH}) {
      const std::string name = std::string(streamed ? "RecordStream/" : "RecordReader/") + month.name + "MonthInMemory";
      // The stream's threads do the reading, on the one CPU: its time is the wall clock's.
      benchmark::RegisterBenchmark(name.c_str(), record_reader, month, streamed)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
  return true;
}();

}  // namespace
}  // namespace ionomonth
