// The head of the monthly report: the header line, the counts lines and the catalogue lines (names, unit labels and
// codes of the characteristics). Every column is part of the report's contract:
//   header line  "(A30,A5,A4,2F5.1,2A10,A30)", 99 columns: station name, constant_cell, "0000", constants 3 and 4,
//                scaling label, editing label, system name
//   counts lines "(30I4)": year, month, days_in_month, CHARACTERISTIC_COUNT, month total, then the counts of days
//                1..31; thirty integers (120 columns) then the last six (24 columns)
//   names, unit labels "(12A10)": twelve to a line, so 12 + 2 for the fourteen characteristics
//   codes        "(60A2)": all on one line, "0010030742308081205116042434"
#pragma once

#include <string>
#include <string_view>

#include "store/month_store.h"
#include "store/one_based.h"

namespace ionomonth {

// Labels indexed by the dialogue's menu answer (from 1); right-justified in ten characters.
inline constexpr OneBased<std::string_view, 2> SCALING_LABELS = {"", "    Manual", " Automatic"};
inline constexpr OneBased<std::string_view, 3> EDITING_LABELS = {"", "    Edited", "Non-Edited", "     Mixed"};

inline constexpr std::string_view HEADER_CODE = "0000";

struct ReportHeader {
  std::string_view station_name;  // 30 characters, as the dialogue cut or padded it
  std::string_view system_name;   // 30 characters, as the dialogue cut or padded it
  int scaling_type;               // 1 or 2: index into SCALING_LABELS
  int editing_status;             // 1, 2 or 3: index into EDITING_LABELS
  float constant3;                // record constants 3 and 4, as the reader left them at the end of the input
  float constant4;
  int report_year;  // four digits; 0 when no record was gathered
  int report_month;
};

// Appends the header line, the two counts lines, the two name lines, the two unit-label lines and the codes line.
//
// constant_cell is "(2X,I3)" of constant3's integer part, truncated toward zero ("  -34" for -34.7); an integer part
// that does not fit three columns (below -99, above 999, infinite or not a number) prints as "  ***". The constants
// print as F5.1, asterisks when they do not fit. The month total sums days 1..days_in_month only; the counts of all
// 31 days are printed whatever the month's length.
//
// Expects scaling_type and editing_status within their menus and days_in_month <= MAX_DAYS.
void write_report_header(const ReportHeader& header, const MonthStore& store, std::string& report);

}  // namespace ionomonth
