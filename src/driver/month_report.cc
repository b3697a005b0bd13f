#include "driver/month_report.h"

#include <string>
#include <vector>

#include "driver/each_month.h"
#include "outputs/finished_month.h"

namespace ionomonth {
namespace {

// Names and opens the listing: the name that the plan gives it for `heading`'s month, else by the missing-name rule.
Status open_listing(const MonthHeading& heading, MonthOutputs outputs) {
  const std::optional<std::string> preset = outputs.plan.name_for(LISTING, heading.year, heading.month);
  std::string name;
  if (Status s = name_unasked_file(outputs.console, outputs.names, preset, OUTPUTS[LISTING].unit, name); !s.ok()) {
    return s;
  }
  return outputs.files.open_output(outputs.files.output(LISTING), name);
}

// Writes `text` whole to `file`, and closes it, so that it can wait without descriptors of its own.
Status write_whole(OutputFile& file, const std::string& text) {
  if (Status s = file.write(text); !s.ok()) return s;
  return file.close();
}

// Writes the report a part at a time as it is composed, and closes it.
Status write_report(const FinishedMonth& month, OutputFile& file) {
  std::string part;
  for (int k = 0; k < REPORT_PARTS; ++k) {
    part.clear();
    compose_report_part(month, k, part);
    if (Status s = file.write(part); !s.ok()) return s;
  }
  return file.close();
}

// Writes each export that the plan names for the month, in the order of the table of outputs: each is composed, then
// opened and written whole. Its name is refused, as every name, where it resolves to the input or another output.
Status write_exports(const FinishedMonth& month, MonthOutputs outputs) {
  for (Output output = 0; output < OUTPUT_COUNT; ++output) {
    if (OUTPUTS[output].naming != Naming::OPTION_ONLY) continue;
    const std::optional<std::string> name = outputs.plan.name_for(output, month.heading.year, month.heading.month);
    if (!name) continue;
    std::string text;
    OUTPUTS[output].write(month, text);
    OutputFile& file = outputs.files.output(output);
    if (Status s = outputs.files.open_output(file, *name); !s.ok()) return s;
    if (Status s = write_whole(file, text); !s.ok()) return s;
  }
  return {};
}

// Runs the steps for the month that `run` holds: chooses the hourly soundings, computes the statistics without the
// values that carry an `excluded` letter, opens the report under the name that the plan gives it for the month, if
// any (else it was opened at its question), names and opens the listing file, writes the listing and the report, then
// the exports. Fails, at the first failure, when a file cannot be named, opened or written.
Status write_month_outputs(const MonthRun& run, const MonthHeading& heading, const RunSettings& settings,
                           const ExcludedLetters& excluded, LettersLeftOut& left_out, MonthOutputs outputs) {
  const MonthStore& store = *run.store;
  const HourlyIonogram hourly_ionogram = choose_hourly_ionograms(store);
  const MonthStatistics statistics = compute_month_statistics(store, hourly_ionogram, excluded);
  left_out += statistics.left_out;
  const FinishedMonth month{store, hourly_ionogram, statistics, heading, settings};
  OutputFile& report_file = outputs.files.output(REPORT);
  if (const std::optional<std::string> name = outputs.plan.name_for(REPORT, heading.year, heading.month)) {
    if (Status s = outputs.files.open_output(report_file, *name); !s.ok()) return s;
  }
  if (Status s = open_listing(heading, outputs); !s.ok()) return s;
  std::string listing;
  OUTPUTS[LISTING].write(month, listing);
  if (Status s = write_whole(outputs.files.output(LISTING), listing); !s.ok()) return s;
  if (Status s = write_report(month, report_file); !s.ok()) return s;
  return write_exports(month, outputs);
}

}  // namespace

Status write_months(const MonthRuns& runs, const IonogramRecord& record, const RunSettings& settings,
                    const ExcludedLetters& excluded, LettersLeftOut& left_out, MonthOutputs outputs) {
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
    closing_lines.push_back(
        month_written(month, stored_soundings(*run->store), *outputs.plan.name_for(REPORT, month.year, month.month)));
  }
  for (const std::string& line : closing_lines) say(outputs.console, line);
  return {};
}

}  // namespace ionomonth
