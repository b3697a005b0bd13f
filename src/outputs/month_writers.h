// What writes each output of a month, from the finished month (outputs/finished_month.h): each appends the whole
// file to `text`, in the layout that its report writer names.
#pragma once

#include <string>

#include "store/catalogue.h"

namespace ionomonth {

struct FinishedMonth;

// The listing: the hourly choice of all 31 days, then the counts of the days.
void compose_listing(const FinishedMonth& month, std::string& text);

// The report in parts, so that a busy month's report (megabytes) is never held whole: part 0 the header, counts and
// catalogue lines and the sounding time table, part k (1 .. CHARACTERISTIC_COUNT) the table of characteristic k, in
// catalogue order, with its statistics.
inline constexpr int REPORT_PARTS = 1 + CHARACTERISTIC_COUNT;
void compose_report_part(const FinishedMonth& month, int part, std::string& text);

// The exports: the hourly statistics, the hourly values, every sounding, the plot and the tabulation.
void compose_statistics_csv(const FinishedMonth& month, std::string& text);
void compose_hourly_csv(const FinishedMonth& month, std::string& text);
void compose_soundings_csv(const FinishedMonth& month, std::string& text);
void compose_plot(const FinishedMonth& month, std::string& text);
void compose_tabulation(const FinishedMonth& month, std::string& text);

}  // namespace ionomonth
