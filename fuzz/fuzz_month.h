// What both fuzz targets share: the run's own ionogram loop over the input's bytes as the input file, filing every
// sounding in a run of one month as the program does. The loop reads the bytes where they lie and its log lines go
// nowhere. The dialogue itself is over: its answers are fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "console/dialogue.h"
#include "driver/gather_month.h"
#include "driver/month_runs.h"
#include "fuzz_check.h"
#include "store/sounding_time.h"

namespace ionomonth {

class FuzzMonth {
 public:
  // Runs the ionogram loop over `data` as a new run would, after the dialogue; the run stays until the next call.
  // Returns how the loop ended: at the end of the input, or at a stop such as a bad field.
  Status gather(const std::uint8_t* data, std::size_t size) {
    out_.str("");
    // The state of a new run: an empty month, the record and the loop's counters zero.
    runs_ = MonthRuns::one_month(options_);
    *record_ = IonogramRecord{};
    tally_ = {};
    settings_.station_name = std::string(NAME_COLUMNS, 'S');
    settings_.system_name = std::string(NAME_COLUMNS, 'Y');
    // The menu answers vary with the input's size, so that every label is used.
    settings_.scaling_type = 1 + static_cast<int>(size % 2);
    settings_.editing_status = 1 + static_cast<int>(size % 3);
    LineSource input(std::string_view(reinterpret_cast<const char*>(data), size));
    const InputReading reading{input, "fuzz input", *record_};
    const Status status = read_soundings(
        reading, tally_, [](std::string_view) { return Status(); },
        [this](const RecordSounding& sounding, std::int64_t record) {
          runs_.file(console_, sounding, {"fuzz input", record});
        });
    runs_.say_after_input(console_);
    // A stop is one line of printable text, whatever bytes the input holds.
    for (const char c : status.message()) IONOMONTH_FUZZ_CHECK(c >= 0x20 && c < 0x7f);
    check_store();
    return status;
  }

  [[nodiscard]] const MonthRun& month() const { return *runs_.in_calendar_order().front(); }
  [[nodiscard]] const IonogramRecord& record() const { return *record_; }
  [[nodiscard]] const RunSettings& settings() const { return settings_; }

 private:
  // The properties of the store that the report writers rely on.
  void check_store() const {
    const MonthStore& store = *month().store;
    IONOMONTH_FUZZ_CHECK(store.days_in_month >= 0 && store.days_in_month <= MAX_DAYS);
    IONOMONTH_FUZZ_CHECK((store.days_in_month == 0) == (month().month.report_month == 0));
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
  const Options options_{};
  MonthRuns runs_ = MonthRuns::one_month(options_);
  std::unique_ptr<IonogramRecord> record_ = std::make_unique<IonogramRecord>();
  InputTally tally_;
  RunSettings settings_;
};

}  // namespace ionomonth
