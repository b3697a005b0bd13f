// Gathers a month from arbitrary bytes as the gather target does, then runs the end-of-input steps in memory: the
// hourly sounding choice, the statistics, the listing, the report (header, time table and the fourteen
// characteristic tables) and the five exports (statistics CSV, hourly CSV, soundings CSV, plot, tabulation), the last
// with the values of three letters left out of its statistics.
#include <algorithm>
#include <memory>
#include <string_view>

#include "fuzz_month.h"
#include "outputs/finished_month.h"
#include "outputs/month_writers.h"
#include "report/hourly_csv.h"
#include "report/month_plot.h"
#include "report/report_header.h"
#include "report/soundings_csv.h"
#include "report/statistics_csv.h"
#include "report/tabulation.h"
#include "stats/hourly_choice.h"
#include "stats/month_statistics.h"

namespace {

constexpr std::size_t LISTING_LINES = 1 + 2 * ionomonth::MAX_DAYS + 4;  // title, 31 days, counts
constexpr std::size_t MAX_REPORT_LINE = 9000;                           // the report's record length

std::size_t line_count(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

std::size_t longest_line(const std::string& text) {
  std::size_t longest = 0, start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    longest = std::max(longest, end - start);
  }
  return longest;
}

// Cell `index` (from 0) of a CSV line, for cells before the first that may be quoted.
std::string_view cell(std::string_view line, std::size_t index) {
  for (std::size_t i = 0; i < index; ++i) line.remove_prefix(line.find(',') + 1);
  return line.substr(0, line.find(','));
}

// Whether `text` is a date and time as the CSV files write them: YYYY-MM-DDThh:mm:ssZ.
bool is_datetime(std::string_view text) {
  constexpr std::string_view SHAPE = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != SHAPE.size()) return false;
  for (std::size_t i = 0; i < SHAPE.size(); ++i) {
    if (SHAPE[i] == 'd' ? text[i] < '0' || text[i] > '9' : text[i] != SHAPE[i]) return false;
  }
  return true;
}

// Every row of the hourly CSV has a sounding's date and time (cell 33) exactly where it has a slot (cell 2).
bool hourly_rows_are_dated(const std::string& csv) {
  constexpr std::size_t SLOT = 2, DATETIME = 5 + 2 * ionomonth::CHARACTERISTIC_COUNT;
  std::size_t start = csv.find('\n') + 1;
  for (std::size_t end; (end = csv.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string_view line = std::string_view(csv).substr(start, end - start);
    const std::string_view datetime = cell(line, DATETIME);
    if (cell(line, SLOT).empty() ? !datetime.empty() : !is_datetime(datetime)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto* month = new ionomonth::FuzzMonth();  // reachable to the end, so not a leak
  // Whether the input ends cleanly or at a bad field, the report is composed from what was gathered.
  static_cast<void>(month->gather(data, size));
  const ionomonth::MonthRun& run = month->month();
  const ionomonth::RunSettings& settings = month->settings();
  const ionomonth::MonthStore& store = *run.store;
  const ionomonth::MonthHeading heading{run.month.report_year, run.month.report_month, month->record().constants[3],
                                        month->record().constants[4]};
  static auto* hourly_ionogram = new ionomonth::HourlyIonogram();
  static auto* statistics = new ionomonth::MonthStatistics();
  *hourly_ionogram = ionomonth::choose_hourly_ionograms(store);
  *statistics = ionomonth::compute_month_statistics(store, *hourly_ionogram);
  const ionomonth::FinishedMonth finished{store, *hourly_ionogram, *statistics, heading, settings};
  std::string listing, report;
  ionomonth::compose_listing(finished, listing);
  for (int part = 0; part < ionomonth::REPORT_PARTS; ++part) ionomonth::compose_report_part(finished, part, report);
  IONOMONTH_FUZZ_CHECK(line_count(listing) == LISTING_LINES);
  IONOMONTH_FUZZ_CHECK(report.compare(0, settings.station_name.size(), settings.station_name) == 0);
  IONOMONTH_FUZZ_CHECK(!report.empty() && report.back() == '\n' && longest_line(report) <= MAX_REPORT_LINE);

  // The exports, from the same month: a header and one row per characteristic and hour, a header and one row per day
  // and hour, each dated where it has a sounding, a header and one row per stored sounding, then the plot.
  std::string statistics_csv, hourly_csv, soundings_csv, svg;
  ionomonth::write_statistics_csv(*statistics, statistics_csv);
  IONOMONTH_FUZZ_CHECK(line_count(statistics_csv) == 1 + ionomonth::CHARACTERISTIC_COUNT * ionomonth::HOURS_PER_DAY);
  ionomonth::write_hourly_csv(store, *hourly_ionogram, {heading.year, heading.month}, hourly_csv);
  IONOMONTH_FUZZ_CHECK(line_count(hourly_csv) ==
                       1 + static_cast<std::size_t>(store.days_in_month) * ionomonth::HOURS_PER_DAY);
  IONOMONTH_FUZZ_CHECK(hourly_csv.back() == '\n' && hourly_rows_are_dated(hourly_csv));
  ionomonth::write_soundings_csv(store, *hourly_ionogram, {heading.year, heading.month}, soundings_csv);
  std::size_t soundings = 0;
  for (int day = 1; day <= store.days_in_month; ++day) {
    soundings += static_cast<std::size_t>(store.measurements_per_day[day]);
  }
  IONOMONTH_FUZZ_CHECK(line_count(soundings_csv) == 1 + soundings);
  const ionomonth::PlotTitle title{settings.station_name,
                                   run.month.report_year,
                                   run.month.report_month,
                                   ionomonth::SCALING_LABELS[settings.scaling_type],
                                   ionomonth::EDITING_LABELS[settings.editing_status],
                                   settings.system_name};
  ionomonth::write_month_plot(*statistics, title, svg);
  IONOMONTH_FUZZ_CHECK(svg.size() > 7 && svg.compare(svg.size() - 7, 7, "</svg>\n") == 0);

  // The tabulation: two half-tables of days + 6 lines for each characteristic, an empty line between two, and every
  // other line 79 columns.
  *statistics = ionomonth::compute_month_statistics(store, *hourly_ionogram, ionomonth::ExcludedLetters("DEU"));
  std::string tabulation;
  ionomonth::write_tabulation(store, *hourly_ionogram, *statistics,
                              {settings.station_name, heading.year, heading.month}, tabulation);
  const std::size_t half_tables = 2 * ionomonth::CHARACTERISTIC_COUNT;
  IONOMONTH_FUZZ_CHECK(line_count(tabulation) ==
                       half_tables * (static_cast<std::size_t>(store.days_in_month) + 6) + half_tables - 1);
  for (std::size_t start = 0, end; (end = tabulation.find('\n', start)) != std::string::npos; start = end + 1) {
    IONOMONTH_FUZZ_CHECK(end == start || end - start == 79);
  }
  return 0;
}
