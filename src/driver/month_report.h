// The steps at the end of a month's input, in their fixed order: choose the hourly soundings, compute every
// characteristic's statistics once, then write from those the listing (the hourly choice and the counts of the days),
// the report (the header, counts and catalogue lines, the sounding time table and the fourteen characteristic
// tables) and the exports that the command line asks for.
#pragma once

#include <string>

#include "base/status.h"
#include "console/console.h"
#include "console/dialogue.h"
#include "driver/month_runs.h"
#include "driver/run_files.h"
#include "outputs/name_plan.h"
#include "stats/excluded_letters.h"
#include "stats/hourly_choice.h"
#include "stats/month_statistics.h"
#include "store/month_store.h"

namespace ionomonth {

// What the months' outputs are named and opened with: the plan of names, and the console and the queue of
// command-line names, by which the listing gets its name when no option gives it.
struct MonthOutputs {
  Console& console;
  FileNameQueue& names;
  const NamePlan& plan;
  RunFiles& files;
};

// Writes every month that `runs` holds, in calendar order, each headed by the constants of its last sounding stored
// (those that the input left in `record` for a month without one), the values that carry one of the `excluded` letters
// left out of every month's statistics and counted in `left_out`. Each month of a pass has its files set aside
// (RunFiles::set_aside_month_outputs) and one closing line on the console, said once every month is written; a month of
// a pass that holds only the evening before its first day is not written (holds_only_the_evening_before,
// store/month_store.h).
Status write_months(const MonthRuns& runs, const IonogramRecord& record, const RunSettings& settings,
                    const ExcludedLetters& excluded, LettersLeftOut& left_out, MonthOutputs outputs);

}  // namespace ionomonth
