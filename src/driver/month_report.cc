#include "driver/month_report.h"

#include <string>
#include <vector>

#include "driver/each_month.h"
#include "driver/exports.h"
#include "report/characteristic_table.h"
#include "report/hourly_listing.h"
#include "report/report_header.h"
#include "report/sounding_time_table.h"

namespace ionomonth {
namespace {

Status open_listing(const MonthNames& names, RunOutputs outputs) {
  const std::optional<std::string>& preset = names.of(&RunFiles::listing);
  std::string name;
  if (Status s = name_unasked_file(outputs.console, outputs.names, preset, LISTING_UNIT, name); !s.ok()) return s;
  return outputs.files.open_output(outputs.files.listing, name);
}

ReportHeader report_header(const FinishedMonth& month) {
  return {.station_name = month.settings.station_name,
          .system_name = month.settings.system_name,
          .scaling_type = month.settings.scaling_type,
          .editing_status = month.settings.editing_status,
          .constant3 = month.heading.constant3,
          .constant4 = month.heading.constant4,
          .report_year = month.heading.year,
          .report_month = month.heading.month};
}

// Runs the steps for the month that `run` holds: chooses the hourly soundings, computes the statistics without the
// values that carry an `excluded` letter, opens the
// report under its name in run.names when it has one (else it was opened at its question), names and opens the
// listing file, writes the listing and the report, then the exports that run.names names (driver/exports.h). Fails,
// at the first failure, when a file cannot be named, opened or written.
Status write_month_outputs(const MonthRun& run, const MonthHeading& heading, const RunSettings& settings,
                           const ExcludedLetters& excluded, LettersLeftOut& left_out, RunOutputs outputs) {
  const MonthStore& store = *run.store;
  const HourlyIonogram hourly_ionogram = choose_hourly_ionograms(store);
  const MonthStatistics statistics = compute_month_statistics(store, hourly_ionogram, excluded);
  left_out += statistics.left_out;
  const FinishedMonth month{store, hourly_ionogram, statistics, heading, settings};
  if (const std::optional<std::string>& report_name = run.names.of(&RunFiles::report)) {
    if (Status s = outputs.files.open_output(outputs.files.report, *report_name); !s.ok()) return s;
  }
  if (Status s = open_listing(run.names, outputs); !s.ok()) return s;
  std::string listing, report;
  compose_listing(month, listing);
  compose_report(month, report);
  // Each output is closed once written whole, so that it can wait without descriptors of its own.
  if (Status s = outputs.files.listing.write(listing); !s.ok()) return s;
  if (Status s = outputs.files.listing.close(); !s.ok()) return s;
  if (Status s = outputs.files.report.write(report); !s.ok()) return s;
  if (Status s = outputs.files.report.close(); !s.ok()) return s;
  return write_exports(month, run.names, outputs.files);
}

}  // namespace

void compose_listing(const FinishedMonth& month, std::string& listing) {
  write_hourly_ionogram_listing(month.hourly_ionogram, listing);
  write_listing_counts(month.store, listing);
}

void compose_report(const FinishedMonth& month, std::string& report) {
  write_report_header(report_header(month), month.store, report);
  write_sounding_time_table(month.store, report);
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    write_characteristic_table(month.store, k, month.statistics.characteristics[k], report);
  }
}

Status write_months(const MonthRuns& runs, const IonogramRecord& record, const RunSettings& settings,
                    const ExcludedLetters& excluded, LettersLeftOut& left_out, RunOutputs outputs) {
  std::vector<std::string> closing_lines;
  for (const MonthRun* run : runs.in_calendar_order()) {
    const MonthChoice month{run->month.report_year, run->month.report_month};
    if (!runs.writes(*run)) {
      closing_lines.push_back(evening_not_written(month));
      continue;
    }
    const StationConstants header = run->station.header({record.constants[3], record.constants[4]});
    const MonthHeading heading{month.year, month.month, header.constant3, header.constant4};
    if (Status s = write_month_outputs(*run, heading, settings, excluded, left_out, outputs); !s.ok()) return s;
    if (!runs.is_a_pass()) continue;
    if (Status s = outputs.files.set_aside_month_outputs(); !s.ok()) return s;
    closing_lines.push_back(month_written(month, stored_soundings(*run->store), *run->names.of(&RunFiles::report)));
  }
  for (const std::string& line : closing_lines) say(outputs.console, line);
  return {};
}

}  // namespace ionomonth
