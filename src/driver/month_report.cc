#include "driver/month_report.h"

#include <string>

#include "report/characteristic_table.h"
#include "report/hourly_listing.h"
#include "report/report_header.h"
#include "report/sounding_time_table.h"
#include "stats/hourly_statistics.h"

namespace ionomonth {
namespace {

Status write_listing(RunState& run) {
  std::string name;
  if (Status s = name_unasked_file(run.console, run.names, run.options.answers.listing_file, LISTING_UNIT, name);
      !s.ok()) {
    return s;
  }
  if (Status s = run.files.open_output(run.files.listing, name); !s.ok()) return s;
  std::string listing;
  write_hourly_ionogram_listing(*run.store, listing);
  write_listing_counts(*run.store, listing);
  return run.files.listing.write(listing);
}

void append_report(const RunState& run, std::string& report) {
  const MonthStore& store = *run.store;
  const ReportHeader header{run.settings.station_name,   run.settings.system_name,   run.settings.scaling_type,
                            run.settings.editing_status, run.record->constants[3],   run.record->constants[4],
                            run.month.report_year,       run.month.report_month};
  write_report_header(header, store, report);
  write_sounding_time_table(store, report);
  HourlyStatistics statistics;
  std::int16_t slash_free = 1;
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    compute_hourly_statistics(store, store.values[k], store.letters[k], slash_free, LIMIT, statistics);
    write_characteristic_table(store, store.values[k], store.letters[k], statistics, slash_free, LIMIT, report);
  }
}

}  // namespace

Status write_month_report(RunState& run) {
  if (Status s = write_listing(run); !s.ok()) return s;
  std::string report;
  append_report(run, report);
  return run.files.report.write(report);
}

}  // namespace ionomonth
