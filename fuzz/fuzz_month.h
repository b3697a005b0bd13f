// What both fuzz targets share: the run's own ionogram loop, gather_month, over the input's bytes as the input file.
// The loop reads the bytes where they lie and its log lines go nowhere. The dialogue itself is over: its answers
// are fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "driver/gather_month.h"
#include "driver/run_state.h"
#include "fuzz_check.h"
#include "store/sounding_time.h"

namespace ionomonth {

class FuzzMonth {
 public:
  FuzzMonth() { initialise_month_store(*empty_store_); }

  // Runs the ionogram loop over `data` as a new run would, after the dialogue; the run stays until the next call.
  // Returns how the loop ended: at the end of the input, or at a stop such as a bad field.
  Status gather(const std::uint8_t* data, std::size_t size) {
    out_.str("");
    // The state of a new run, without allocating its half megabyte again: the store copied from an empty one (far
    // quicker than initialising it), the record and the loop's counters zero.
    *run_.store = *empty_store_;
    *run_.record = IonogramRecord{};
    run_.month = {};
    RunSettings& settings = run_.settings;
    settings.station_name = std::string(NAME_COLUMNS, 'S');
    settings.system_name = std::string(NAME_COLUMNS, 'Y');
    // The menu answers vary with the input's size, so that every label is used.
    settings.scaling_type = 1 + static_cast<int>(size % 2);
    settings.editing_status = 1 + static_cast<int>(size % 3);
    LineSource input(std::string_view(reinterpret_cast<const char*>(data), size));
    const MonthLoop loop{console_, input, "fuzz input", *run_.record, *run_.store, run_.month, run_.options.month};
    const Status status = gather_month(loop, [](std::string_view) { return Status(); });
    // A stop is one line of printable text, whatever bytes the input holds.
    for (const char c : status.message()) IONOMONTH_FUZZ_CHECK(c >= 0x20 && c < 0x7f);
    check_store();
    return status;
  }

  [[nodiscard]] RunState& run() { return run_; }

 private:
  // The properties of the store that the report writers rely on.
  void check_store() const {
    const MonthStore& store = *run_.store;
    IONOMONTH_FUZZ_CHECK(store.days_in_month >= 0 && store.days_in_month <= MAX_DAYS);
    IONOMONTH_FUZZ_CHECK((store.days_in_month == 0) == (run_.month.report_month == 0));
    for (int day = 1; day <= MAX_DAYS; ++day) {
      const int count = store.measurements_per_day[day];
      IONOMONTH_FUZZ_CHECK(count >= 0 && count <= MAX_IONOGRAMS_PER_DAY);
      // Only soundings of the one year and month gathered are stored, each under a day of that month.
      IONOMONTH_FUZZ_CHECK(count == 0 || day <= store.days_in_month);
      for (int slot = 1; slot <= count; ++slot) {
        const std::int32_t hhmmss = store.sounding_time[day][slot];
        const ClockTime time = unpack_hhmmss(hhmmss);
        IONOMONTH_FUZZ_CHECK(hhmmss >= 0 && time.hour <= 23 && time.minute <= 59 && time.second <= 59);
      }
    }
  }

  std::istringstream in_;
  std::ostringstream out_, err_;
  Console console_{in_, out_, err_};
  RunState run_{console_, {}};
  std::unique_ptr<MonthStore> empty_store_ = std::make_unique<MonthStore>();
};

}  // namespace ionomonth
