/*
 * Writes the optional output files of a finished month. A table pairs each output file with the
 * function that composes its text, and write_exports walks the table: it looks up the name,
 * composes the text in memory, then opens, writes and closes the file. The compose functions only
 * adapt a FinishedMonth to the differing parameters of the writers, so that one loop serves them
 * all.
 */
#include "driver/exports.h"

#include <optional>
#include <string>

#include "console/dialogue.h"
#include "report/hourly_csv.h"
#include "report/month_plot.h"
#include "report/report_header.h"
#include "report/soundings_csv.h"
#include "report/statistics_csv.h"
#include "report/tabulation.h"

namespace ionomonth {
namespace {

PlotTitle plot_title(const FinishedMonth& month) {
  // The settings' scaling type and editing status index the label tables directly, so both must
  // lie within those tables.
  return {.station_name = month.settings.station_name,
          .year = month.heading.year,
          .month = month.heading.month,
          .scaling_label = SCALING_LABELS[month.settings.scaling_type],
          .editing_label = EDITING_LABELS[month.settings.editing_status],
          .system_name = month.settings.system_name};
}

void compose_statistics_csv(const FinishedMonth& month, std::string& csv) {
  write_statistics_csv(month.statistics, csv);
}

void compose_hourly_csv(const FinishedMonth& month, std::string& csv) {
  write_hourly_csv(month.store, month.hourly_ionogram, {month.heading.year, month.heading.month}, csv);
}

void compose_soundings_csv(const FinishedMonth& month, std::string& csv) {
  write_soundings_csv(month.store, month.hourly_ionogram, {month.heading.year, month.heading.month}, csv);
}

void compose_plot(const FinishedMonth& month, std::string& svg) {
  write_month_plot(month.statistics, plot_title(month), svg);
}

void compose_tabulation(const FinishedMonth& month, std::string& text) {
  write_tabulation(month.store, month.hourly_ionogram, month.statistics,
                   {month.settings.station_name, month.heading.year, month.heading.month}, text);
}

// Each export, by the member of RunFiles that writes it, with what it holds of the month.
struct Export {
  // A pointer to member serves twice: names.of finds the requested name by it, and files.* reaches
  // the file itself. A new export needs a compose function and a row in EXPORTS.
  OutputFile RunFiles::*file;
  void (*compose)(const FinishedMonth& month, std::string& text);
};

// In the order in which they are written.
constexpr Export EXPORTS[] = {
    {&RunFiles::statistics_csv, compose_statistics_csv}, {&RunFiles::hourly_csv, compose_hourly_csv},
    {&RunFiles::soundings_csv, compose_soundings_csv},   {&RunFiles::plot, compose_plot},
    {&RunFiles::tabulation, compose_tabulation},
};

}  // namespace

Status write_exports(const FinishedMonth& month, const MonthNames& names, RunFiles& files) {
  for (const Export& output : EXPORTS) {
    const std::optional<std::string>& name = names.of(output.file);
    // No name means that the export was not asked for, so its text is not composed either.
    if (!name) continue;
    std::string text;
    output.compose(month, text);
    OutputFile& file = files.*output.file;
    // The file is opened only after its text is complete. A failure returns at once, and the
    // exports later in the table are not attempted.
    if (Status s = files.open_output(file, *name); !s.ok()) return s;
    if (Status s = file.write(text); !s.ok()) return s;
    // The close is checked too, so that a failure that shows only there is still reported.
    if (Status s = file.close(); !s.ok()) return s;
  }
  return {};
}

}  // namespace ionomonth
