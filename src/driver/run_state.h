// Everything the run driver owns for the whole run: the console, the options and the plan of names, the settings of
// the dialogue, the files, one record,
// the months that the run gathers and what the loop counted of its input. Nothing of it is freed or reused before the
// run ends.
#pragma once

#include <memory>

#include "cli/options.h"
#include "console/console.h"
#include "console/dialogue.h"
#include "driver/gather_month.h"
#include "driver/month_runs.h"
#include "driver/run_files.h"
#include "outputs/name_plan.h"
#include "reader/ionogram_record.h"
#include "stats/excluded_letters.h"

namespace ionomonth {

struct RunState {
  RunState(Console& run_console, Options run_options, NamePlan run_plan)
      : console(run_console),
        options(std::move(run_options)),
        plan(std::move(run_plan)),
        names(options.file_names),
        months(options.each_month ? MonthRuns::every_month(options) : MonthRuns::one_month(options)) {}

  Console& console;
  const Options options;
  const NamePlan plan;  // the names of the outputs, every check of them made
  FileNameQueue names;
  RunSettings settings;
  RunFiles files;
  std::unique_ptr<IonogramRecord> record = std::make_unique<IonogramRecord>();
  MonthRuns months;
  InputTally input;
  LettersLeftOut letters_left_out;  // by --exclude-letters, in the months written
};

}  // namespace ionomonth
