// What both fuzz targets share: a run whose dialogue is over, set up once (the store is large) and emptied for every
// input, and the ionogram loop run over the input's bytes as if they were the input file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "driver/gather_month.h"
#include "reader/record_reader.h"

namespace ionomonth {

// Stops the fuzzer with a crash report: a property of the outputs that every input must keep was broken.
#define IONOMONTH_FUZZ_CHECK(condition) \
  do {                                  \
    if (!(condition)) __builtin_trap(); \
  } while (false)

struct FuzzRun {
  FuzzRun() : state(console, {}) { initialise_month_store(*empty_store); }

  // Empties the store, the record and the loop's counters, as a new run starts them. The store is copied from an
  // empty one: a plain copy of its half megabyte is far quicker than initialising it again.
  void reset() {
    *state.store = *empty_store;
    *state.record = IonogramRecord{};
    state.month = {};
    out.str("");
  }

  // Reads `bytes` record by record to their end, logging and filing each record as the ionogram loop does, and
  // returns how the reading ended.
  ReadResult gather(std::string_view bytes) {
    LineSource source(bytes);
    FieldError error;
    std::string log;
    for (;;) {
      ++state.month.records_read;
      const ReadResult result = read_ionogram_record(source, *state.record, error);
      if (result != ReadResult::RECORD) return result;
      const SoundingTime time = decode_timestamp(*state.record);
      log.clear();
      append_log_line(log, state.month.records_read, time);
      IONOMONTH_FUZZ_CHECK(log.size() == 50);  // (5X,A,4I5) and the line end
      file_sounding(state, time);
    }
  }

  // The properties of the store that the report writers rely on.
  void check_store() const {
    const MonthStore& store = *state.store;
    IONOMONTH_FUZZ_CHECK(store.days_in_month >= 0 && store.days_in_month <= MAX_DAYS);
    for (int day = 1; day <= MAX_DAYS; ++day) {
      const int count = store.measurements_per_day[static_cast<std::size_t>(day)];
      IONOMONTH_FUZZ_CHECK(count >= 0 && count <= MAX_IONOGRAMS_PER_DAY);
      IONOMONTH_FUZZ_CHECK(count == 0 || day <= store.days_in_month);
      for (int slot = 1; slot <= count; ++slot) {
        const std::int32_t time = store.sounding_time[static_cast<std::size_t>(day)][static_cast<std::size_t>(slot)];
        IONOMONTH_FUZZ_CHECK(time >= 0 && time / 10000 <= 23 && time / 100 % 100 <= 59);
      }
    }
  }

  std::istringstream in;
  std::ostringstream out, err;
  Console console{in, out, err};
  RunState state;
  std::unique_ptr<MonthStore> empty_store = std::make_unique<MonthStore>();
};

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace ionomonth
