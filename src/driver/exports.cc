#include "driver/exports.h"

#include <string>

#include "cli/dialogue.h"
#include "report/hourly_csv.h"
#include "report/month_plot.h"
#include "report/report_header.h"
#include "report/soundings_csv.h"
#include "report/statistics_csv.h"

namespace ionomonth {
namespace {

Status write_export(RunFiles& files, OutputFile& file, const std::string& name, const std::string& text) {
  if (Status s = files.open_output(file, name); !s.ok()) return s;
  return file.write(text);
}

PlotTitle plot_title(const FinishedMonth& month) {
  return {.station_name = month.settings.station_name,
          .year = month.heading.year,
          .month = month.heading.month,
          .scaling_label = SCALING_LABELS[month.settings.scaling_type],
          .editing_label = EDITING_LABELS[month.settings.editing_status],
          .system_name = month.settings.system_name};
}

}  // namespace

Status write_exports(const FinishedMonth& month, const MonthNames& names, RunFiles& files) {
  if (names.statistics_csv) {
    std::string csv;
    write_statistics_csv(month.statistics, csv);
    if (Status s = write_export(files, files.statistics_csv, *names.statistics_csv, csv); !s.ok()) return s;
  }
  if (names.hourly_csv) {
    std::string csv;
    write_hourly_csv(month.store, month.hourly_ionogram, {month.heading.year, month.heading.month}, csv);
    if (Status s = write_export(files, files.hourly_csv, *names.hourly_csv, csv); !s.ok()) return s;
  }
  if (names.soundings_csv) {
    std::string csv;
    write_soundings_csv(month.store, month.hourly_ionogram, {month.heading.year, month.heading.month}, csv);
    if (Status s = write_export(files, files.soundings_csv, *names.soundings_csv, csv); !s.ok()) return s;
  }
  if (names.plot) {
    std::string svg;
    write_month_plot(month.statistics, plot_title(month), svg);
    if (Status s = write_export(files, files.plot, *names.plot, svg); !s.ok()) return s;
  }
  return {};
}

}  // namespace ionomonth
