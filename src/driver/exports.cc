#include "driver/exports.h"

#include <memory>
#include <string>

#include "driver/dialogue.h"
#include "driver/month_report.h"
#include "report/hourly_csv.h"
#include "report/month_plot.h"
#include "report/report_header.h"
#include "report/soundings_csv.h"
#include "report/statistics_csv.h"
#include "stats/month_statistics.h"

namespace ionomonth {
namespace {

Status write_export(RunFiles& files, OutputFile& file, const std::string& name, const std::string& text) {
  if (Status s = files.open_output(file, std::string(trim_blanks(name))); !s.ok()) return s;
  return file.write(text);
}

PlotTitle plot_title(const RunState& run) {
  return {run.settings.station_name, run.month.report_year, run.month.report_month,
          SCALING_LABELS[static_cast<std::size_t>(run.settings.scaling_type)],
          EDITING_LABELS[static_cast<std::size_t>(run.settings.editing_status)], run.settings.system_name};
}

}  // namespace

Status write_exports(RunState& run) {
  const Options& options = run.options;
  if (!options.statistics_csv && !options.hourly_csv && !options.soundings_csv && !options.plot) return {};
  const auto statistics = std::make_unique<MonthStatistics>();
  compute_month_statistics(*run.store, LIMIT, *statistics);
  if (options.statistics_csv) {
    std::string csv;
    write_statistics_csv(*statistics, csv);
    if (Status s = write_export(run.files, run.files.statistics_csv, *options.statistics_csv, csv); !s.ok()) return s;
  }
  if (options.hourly_csv) {
    std::string csv;
    write_hourly_csv(*run.store, {run.month.report_year, run.month.report_month}, LIMIT, csv);
    if (Status s = write_export(run.files, run.files.hourly_csv, *options.hourly_csv, csv); !s.ok()) return s;
  }
  if (options.soundings_csv) {
    std::string csv;
    write_soundings_csv(*run.store, {run.month.report_year, run.month.report_month}, LIMIT, csv);
    if (Status s = write_export(run.files, run.files.soundings_csv, *options.soundings_csv, csv); !s.ok()) return s;
  }
  if (options.plot) {
    std::string svg;
    write_month_plot(*statistics, plot_title(run), svg);
    if (Status s = write_export(run.files, run.files.plot, *options.plot, svg); !s.ok()) return s;
  }
  return {};
}

}  // namespace ionomonth
