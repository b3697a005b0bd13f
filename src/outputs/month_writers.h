// What writes each output of a month, from the finished month (outputs/finished_month.h): each appends the whole
// file to `text`, in the layout that its report writer names.
#pragma once

#include <string>

namespace ionomonth {

struct FinishedMonth;

// The listing: the hourly choice of all 31 days, then the counts of the days.
void compose_listing(const FinishedMonth& month, std::string& text);

// The report: the header, counts and catalogue lines, the sounding time table, then the table of each characteristic
// in catalogue order with its statistics.
void compose_report(const FinishedMonth& month, std::string& text);

// The exports: the hourly statistics, the hourly values, every sounding, the plot and the tabulation.
void compose_statistics_csv(const FinishedMonth& month, std::string& text);
void compose_hourly_csv(const FinishedMonth& month, std::string& text);
void compose_soundings_csv(const FinishedMonth& month, std::string& text);
void compose_plot(const FinishedMonth& month, std::string& text);
void compose_tabulation(const FinishedMonth& month, std::string& text);

}  // namespace ionomonth
