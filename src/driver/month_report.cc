#include "driver/month_report.h"

#include <string>

#include "driver/exports.h"
#include "report/characteristic_table.h"
#include "report/hourly_listing.h"
#include "report/report_header.h"
#include "report/sounding_time_table.h"

namespace ionomonth {
namespace {

Status open_listing(const Options& options, OutputPlace place) {
  std::string name;
  if (Status s = name_unasked_file(place.console, place.names, options.answers.listing_file, LISTING_UNIT, name);
      !s.ok()) {
    return s;
  }
  return place.files.open_output(place.files.listing, name);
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

Status write_month_outputs(const MonthStore& store, const MonthHeading& heading, const RunSettings& settings,
                           const Options& options, OutputPlace place) {
  const HourlyIonogram hourly_ionogram = choose_hourly_ionograms(store);
  const MonthStatistics statistics = compute_month_statistics(store, hourly_ionogram);
  const FinishedMonth month{store, hourly_ionogram, statistics, heading, settings};
  if (Status s = open_listing(options, place); !s.ok()) return s;
  std::string listing, report;
  compose_listing(month, listing);
  compose_report(month, report);
  if (Status s = place.files.listing.write(listing); !s.ok()) return s;
  if (Status s = place.files.report.write(report); !s.ok()) return s;
  return write_exports(month, options, place.files);
}

}  // namespace ionomonth
