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
#include "stats/excluded_letters.h"
#include "stats/hourly_choice.h"
#include "stats/month_statistics.h"
#include "store/month_store.h"

namespace ionomonth {

// What heads the month's outputs besides the store: the year and month gathered, and the record constants 3 and
// 4 (the station's place) of the month's station (driver/month_station.h).
struct MonthHeading {
  int year;   // four digits; 0 when no record was gathered
  int month;  // 1..12; 0 when no record was gathered
  float constant3;
  float constant4;
};

// The run's output files, with what names one at its first write: the console and the queue of command-line names,
// by which the listing (and the log) get their names when no option gives them.
struct RunOutputs {
  Console& console;
  FileNameQueue& names;
  RunFiles& files;
};

// What the listing, the report and the exports are written from, once the hourly choice is made and the statistics
// are computed. The writers only read it.
struct FinishedMonth {
  const MonthStore& store;
  const HourlyIonogram& hourly_ionogram;
  const MonthStatistics& statistics;
  const MonthHeading& heading;
  const RunSettings& settings;
};

// Appends the listing: the hourly choice of all 31 days, then the counts of the days.
void compose_listing(const FinishedMonth& month, std::string& listing);

// Appends the report: the header, counts and catalogue lines, the sounding time table, then the table of each
// characteristic in catalogue order with its statistics.
void compose_report(const FinishedMonth& month, std::string& report);

// Writes every month that `runs` holds, in calendar order, each headed by the constants of its last sounding stored
// (those that the input left in `record` for a month without one), the values that carry one of the `excluded` letters
// left out of every month's statistics and counted in `left_out`. Each month of a pass has its files set aside
// (RunFiles::set_aside_month_outputs) and one closing line on the console, said once every month is written; a month of
// a pass that holds only the evening before its first day is not written (each_month.h).
Status write_months(const MonthRuns& runs, const IonogramRecord& record, const RunSettings& settings,
                    const ExcludedLetters& excluded, LettersLeftOut& left_out, RunOutputs outputs);

}  // namespace ionomonth
