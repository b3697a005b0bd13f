// Everything the run driver owns for the whole run: the console, the settings of the dialogue, the files, one record
// and one month store, or with --each-month every month of the pass. Nothing of it is freed or reused before the run
// ends.
#pragma once

#include <memory>

#include "cli/console.h"
#include "cli/dialogue.h"
#include "cli/options.h"
#include "driver/each_month.h"
#include "driver/gather_month.h"
#include "files/run_files.h"
#include "reader/ionogram_record.h"
#include "store/month_store.h"

namespace ionomonth {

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
  MonthGathered month;  // with --each-month, only what is counted of the whole pass
  HeldMonths months;    // with --each-month
};

}  // namespace ionomonth
