#include "report/report_header.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "fields/output_fields.h"

namespace ionomonth {
namespace {

constexpr int NAMES_PER_LINE = 12;
constexpr int COUNTS_PER_LINE = 30;

// constant_cell, (2X,I3): the integer part of `constant`, truncated toward zero.
void append_constant_cell(std::string& report, float constant) {
  const double integer_part = std::trunc(constant);
  // Anything outside this range overflows I3 anyway; bounding it first keeps the conversion defined for huge, infinite
  // and NaN constants, which then print as asterisks like any other number too wide for the field.
  const double bounded = integer_part >= -1000.0 && integer_part <= 1000.0 ? integer_part : 1000.0;
  append_blanks(report, 2);
  append_integer(report, static_cast<std::int64_t>(bounded), 3);
}

// (A30,A5,A4,2F5.1,2A10,A30)
void write_header_line(const ReportHeader& header, std::string& report) {
  append_text(report, header.station_name, 30);
  append_constant_cell(report, header.constant3);
  append_text(report, HEADER_CODE, 4);
  append_fixed(report, header.constant3, 5, 1);
  append_fixed(report, header.constant4, 5, 1);
  append_text(report, SCALING_LABELS[header.scaling_type], 10);
  append_text(report, EDITING_LABELS[header.editing_status], 10);
  append_text(report, header.system_name, 30);
  report += '\n';
}

// (30I4): the five leading integers and the counts of all 31 days, thirty to a line.
void write_counts_lines(const ReportHeader& header, const MonthStore& store, std::string& report) {
  int month_total = 0;
  for (int day = 1; day <= store.days_in_month; ++day) month_total += store.measurements_per_day[day];
  std::array<int, 5 + MAX_DAYS> counts = {header.report_year, header.report_month, store.days_in_month,
                                          CHARACTERISTIC_COUNT, month_total};
  std::copy(store.measurements_per_day.begin(), store.measurements_per_day.end(), counts.begin() + 5);
  CellLines lines(report, COUNTS_PER_LINE);
  for (const int count : counts) {
    append_integer(report, count, 4);
    lines.end_cell();
  }
  lines.finish();
}

// (12A10) of one text column of the catalogue.
void write_catalogue_column(std::string_view Characteristic::*column, std::string& report) {
  CellLines lines(report, NAMES_PER_LINE);
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    append_text(report, CHARACTERISTIC_CATALOGUE[k].*column, 10);
    lines.end_cell();
  }
  lines.finish();
}

// (60A2)
void write_codes_line(std::string& report) {
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    append_text(report, CHARACTERISTIC_CATALOGUE[k].code, 2);
  }
  report += '\n';
}

}  // namespace

void write_report_header(const ReportHeader& header, const MonthStore& store, std::string& report) {
  write_header_line(header, report);
  write_counts_lines(header, store, report);
  write_catalogue_column(&Characteristic::name, report);
  write_catalogue_column(&Characteristic::unit_label, report);
  write_codes_line(report);
}

}  // namespace ionomonth
