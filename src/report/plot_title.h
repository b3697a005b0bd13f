// What heads the month's plot: the station, the month and year, the system and the scaling and editing labels.
#pragma once

#include <string_view>

namespace ionomonth {

struct PlotTitle {
  std::string_view station_name;  // as the dialogue cut or padded it; the blanks around it are not shown
  int year;
  int month;                       // 1..12; 0 (no record gathered) shows no month
  std::string_view scaling_label;  // the report header's labels, blanks around them not shown
  std::string_view editing_label;
  std::string_view system_name;  // as the dialogue cut or padded it; the blanks around it are not shown
};

}  // namespace ionomonth
