/*
 * Appends the month's hourly statistics to the caller's string as CSV: a header row, then for each
 * characteristic in catalogue order a row for every UT hour 0 to 23, even an hour without values.
 */
#include "report/statistics_csv.h"

#include "report/export_fields.h"

namespace ionomonth {
namespace {

// ",value", or "," alone when the statistic was not computed.
void append_statistic(std::string& csv, std::int16_t value, bool computed, int scale_factor) {
  // The comma is written even without a value, so a missing statistic leaves an empty cell and
  // later columns keep their places.
  csv += ',';
  if (computed) append_physical_value(csv, value, scale_factor);
}

void append_row(std::string& csv, const Characteristic& characteristic, int ut_hour, const HourlyStatisticsRow& row,
                bool flagged) {
  const int scale = characteristic.scale_factor;
  csv += plain_name(characteristic);
  csv += ',';
  csv += characteristic.code;
  csv += ',';
  csv += physical_unit(characteristic);
  csv += ',' + std::to_string(ut_hour) + ',' + std::to_string(row.count);
  append_statistic(csv, row.median, median_computed(row), scale);
  // One test governs both quartiles and their range, so these three cells are filled or empty
  // together.
  append_statistic(csv, row.upper_quartile, quartiles_computed(row), scale);
  append_statistic(csv, row.lower_quartile, quartiles_computed(row), scale);
  append_statistic(csv, row.quartile_range, quartiles_computed(row), scale);
  append_statistic(csv, row.upper_decile, deciles_computed(row), scale);
  append_statistic(csv, row.lower_decile, deciles_computed(row), scale);
  csv += flagged ? ",true" : ",false";
  append_letter_cell(csv, row.median_qualifying);
  append_letter_cell(csv, row.median_descriptive);
  csv += '\n';
}

}  // namespace

void write_statistics_csv(const MonthStatistics& statistics, std::string& csv) {
  csv += STATISTICS_CSV_HEADER;
  csv += '\n';
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    const HourlyStatistics& hourly = statistics.characteristics[k];
    for (int ut_hour = 0; ut_hour < HOURS_PER_DAY; ++ut_hour) {
      // UT hour 0 comes from the report's hour column 24. The flag is kept per characteristic, so
      // its 24 rows all say the same.
      append_row(csv, CHARACTERISTIC_CATALOGUE[k], ut_hour, hourly.hours[hour_column_of(ut_hour)], !hourly.slash_free);
    }
  }
}

}  // namespace ionomonth
