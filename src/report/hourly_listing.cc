#include "report/hourly_listing.h"

#include "fields/output_fields.h"

namespace ionomonth {

void write_hourly_ionogram_listing(const HourlyIonogram& hourly_ionogram, std::string& listing) {
  append_free_format_line(listing, "   Ionogram number of hourly value");
  // (/,2X,24I3) for all 31 days: an empty line, then two blanks and the day's 24 slots.
  for (int day = 1; day <= MAX_DAYS; ++day) {
    listing += '\n';
    append_blanks(listing, 2);
    for (int hour = 1; hour <= HOURS_PER_DAY; ++hour) {
      append_integer(listing, hourly_ionogram[day][hour], 3);
    }
    listing += '\n';
  }
}

void write_listing_counts(const MonthStore& store, std::string& listing) {
  append_free_format_line(listing, "measurements/day");
  // (31I4,/,/)
  for (const std::int16_t count : store.measurements_per_day) append_integer(listing, count, 4);
  listing += "\n\n\n";
}

}  // namespace ionomonth
