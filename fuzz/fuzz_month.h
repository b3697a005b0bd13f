// What both fuzz targets share: the run's own ionogram loop, gather_month, over the input's bytes as the input file.
// The bytes are put in a file that lives in memory and opened by name as the dialogue opens the input; the log goes
// to /dev/null. The dialogue itself is over: its answers are fixed.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "driver/gather_month.h"
#include "driver/run_state.h"

namespace ionomonth {

// Stops the fuzzer with a crash report: a property that every input must keep was broken.
#define IONOMONTH_FUZZ_CHECK(condition) \
  do {                                  \
    if (!(condition)) __builtin_trap(); \
  } while (false)

class FuzzMonth {
 public:
  FuzzMonth() : input_(memfd_create("ionomonth-fuzz-input", 0)), run_(console_, log_to_nowhere()) {
    IONOMONTH_FUZZ_CHECK(input_ >= 0);
    initialise_month_store(*empty_store_);
  }

  // Runs the ionogram loop over `data` as a new run would, after the dialogue; the run stays until the next call.
  // Returns how the loop ended: at the end of the input, or at a stop such as a bad field.
  Status gather(const std::uint8_t* data, std::size_t size) {
    IONOMONTH_FUZZ_CHECK(ftruncate(input_, 0) == 0);
    IONOMONTH_FUZZ_CHECK(pwrite(input_, data, size, 0) == static_cast<ssize_t>(size));
    out_.str("");
    // The state of a new run, without allocating its half megabyte again: the files closed and made anew, the store
    // copied from an empty one (far quicker than initialising it), the record and the loop's counters zero.
    std::destroy_at(&run_.files);
    std::construct_at(&run_.files);
    *run_.store = *empty_store_;
    *run_.record = IonogramRecord{};
    run_.month = {};
    RunSettings& settings = run_.settings;
    settings.station_name = std::string(NAME_COLUMNS, 'S');
    settings.system_name = std::string(NAME_COLUMNS, 'Y');
    // The menu answers vary with the input's size, so that every label is used.
    settings.scaling_type = 1 + static_cast<int>(size % 2);
    settings.editing_status = 1 + static_cast<int>(size % 3);
    const Status opened = run_.files.open_input("/proc/self/fd/" + std::to_string(input_));
    IONOMONTH_FUZZ_CHECK(opened.ok());
    const Status status = gather_month(run_);
    // A stop is one line of printable text, whatever bytes the input holds.
    for (const char c : status.message()) IONOMONTH_FUZZ_CHECK(c >= 0x20 && c < 0x7f);
    check_store();
    return status;
  }

  [[nodiscard]] RunState& run() { return run_; }

 private:
  static Options log_to_nowhere() {
    Options options;
    options.answers.log_file = "/dev/null";
    return options;
  }

  // The properties of the store that the report writers rely on.
  void check_store() const {
    const MonthStore& store = *run_.store;
    IONOMONTH_FUZZ_CHECK(store.days_in_month >= 0 && store.days_in_month <= MAX_DAYS);
    for (int day = 1; day <= MAX_DAYS; ++day) {
      const int count = store.measurements_per_day[static_cast<std::size_t>(day)];
      IONOMONTH_FUZZ_CHECK(count >= 0 && count <= MAX_IONOGRAMS_PER_DAY);
      // Only the month number decides whether a record belongs to the month, and the last record that does sets its
      // length: 29 February of a leap year followed by a February of a common year leaves day 29 past the month's
      // end, where the report's day loops never look.
      IONOMONTH_FUZZ_CHECK(count == 0 || day <= store.days_in_month || (day == 29 && store.days_in_month == 28));
      for (int slot = 1; slot <= count; ++slot) {
        const std::int32_t time = store.sounding_time[static_cast<std::size_t>(day)][static_cast<std::size_t>(slot)];
        IONOMONTH_FUZZ_CHECK(time >= 0 && time / 10000 <= 23 && time / 100 % 100 <= 59 && time % 100 <= 59);
      }
    }
  }

  std::istringstream in_;
  std::ostringstream out_, err_;
  Console console_{in_, out_, err_};
  int input_;
  RunState run_;
  std::unique_ptr<MonthStore> empty_store_ = std::make_unique<MonthStore>();
};

}  // namespace ionomonth
