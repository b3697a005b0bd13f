// Everything the run driver owns for the whole run: the console, the settings of the dialogue, the four files, one
// record and one month store. Nothing of it is freed or reused before the run ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "driver/console.h"
#include "driver/dialogue.h"
#include "driver/options.h"
#include "driver/run_files.h"
#include "reader/ionogram_record.h"
#include "store/month_store.h"

namespace ionomonth {

// What the ionogram loop leaves for the report.
struct MonthGathered {
  std::int32_t records_read = 0;  // every record read, rejected ones and the read that met the end included
  std::int16_t report_month = 0;  // from the first record that reached the month check; 0 before
  std::int16_t report_year = 0;   // of the last record that passed the month check; 0 before
  // Days on which a sounding found every slot taken, so that the warning is printed once per day.
  std::array<bool, MAX_DAYS + 1> day_full_warned{};
  std::int32_t other_months_skipped = 0;  // with a month chosen on the command line
};

struct RunState {
  RunState(Console& run_console, Options run_options)
      : console(run_console), options(std::move(run_options)), names(options.file_names) {}

  Console& console;
  Options options;
  FileNameQueue names;
  RunSettings settings;
  RunFiles files;
  std::unique_ptr<IonogramRecord> record = std::make_unique<IonogramRecord>();
  std::unique_ptr<MonthStore> store = std::make_unique<MonthStore>();
  MonthGathered month;
};

}  // namespace ionomonth
