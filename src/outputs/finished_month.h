// A month whose hourly soundings are chosen and whose statistics are computed: what every output of the month is
// written from.
#pragma once

#include "console/dialogue.h"
#include "stats/hourly_choice.h"
#include "stats/month_statistics.h"
#include "store/month_store.h"

namespace ionomonth {

// What heads the month's outputs besides the store: the year and month gathered, and the record constants 3 and
// 4 (the station's place) of the month's station (driver/month_station.h).
struct MonthHeading {
  int year;   // four digits; 0 when no record was gathered
  int month;  // 1..12; 0 when no record was gathered
  float constant3;
  float constant4;
};

// What the listing, the report and the exports are written from, once the hourly choice is made and the statistics
// are computed. The writers only read it.
struct FinishedMonth {
  const MonthStore& store;
  const HourlyIonogram& hourly_ionogram;
  const MonthStatistics& statistics;
  const MonthHeading& heading;
  const RunSettings& settings;
};

}  // namespace ionomonth
