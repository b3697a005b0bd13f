/*
 * Composes the text of each output of a month by picking from the finished month the store, the
 * hourly choice, the statistics, the heading and the settings that its report writer takes. The
 * compose functions that take just a month and a string serve as the writers in the table of
 * outputs, while the report is composed a part at a time by a function of its own.
 */
#include "outputs/month_writers.h"

#include "outputs/finished_month.h"
#include "report/characteristic_table.h"
#include "report/hourly_csv.h"
#include "report/hourly_listing.h"
#include "report/month_plot.h"
#include "report/report_header.h"
#include "report/sounding_time_table.h"
#include "report/soundings_csv.h"
#include "report/statistics_csv.h"
#include "report/tabulation.h"

namespace ionomonth {
namespace {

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

PlotTitle plot_title(const FinishedMonth& month) {
  // The title shows words where the report header takes the codes: the scaling type and the
  // editing status index the label tables directly, so each must be a valid index of its table.
  return {.station_name = month.settings.station_name,
          .year = month.heading.year,
          .month = month.heading.month,
          .scaling_label = SCALING_LABELS[month.settings.scaling_type],
          .editing_label = EDITING_LABELS[month.settings.editing_status],
          .system_name = month.settings.system_name};
}

}  // namespace

void compose_listing(const FinishedMonth& month, std::string& listing) {
  write_hourly_ionogram_listing(month.hourly_ionogram, listing);
  write_listing_counts(month.store, listing);
}

void compose_report_part(const FinishedMonth& month, int part, std::string& report) {
  if (part == 0) {
    write_report_header(report_header(month), month.store, report);
    write_sounding_time_table(month.store, report);
    return;
  }
  // Parts above 0 are the characteristics' own numbers, so the part indexes the statistics as it
  // stands, with nothing subtracted: part 1 takes characteristics[1], and the last part,
  // REPORT_PARTS - 1, takes characteristics[CHARACTERISTIC_COUNT].
  write_characteristic_table(month.store, part, month.statistics.characteristics[part], report);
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

}  // namespace ionomonth
