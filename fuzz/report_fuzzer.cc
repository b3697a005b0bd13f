// Gathers a month from arbitrary bytes as the gather target does, then composes the whole end-of-input report: the
// hourly sounding choice and listing, the header, the time table and the fourteen characteristic tables.
#include <algorithm>

#include "driver/month_report.h"
#include "fuzz_month.h"

namespace {

constexpr std::size_t LISTING_LINES = 1 + 2 * ionomonth::MAX_DAYS + 4;  // title, 31 days, counts
constexpr std::size_t MAX_REPORT_LINE = 9000;                          // the report's record length

std::size_t longest_line(const std::string& text) {
  std::size_t longest = 0, start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    longest = std::max(longest, end - start);
  }
  return longest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto* run = new ionomonth::FuzzRun();  // reachable to the end, so not a leak
  run->reset();
  // The answers of the dialogue vary with the input's size, so that every label is used.
  ionomonth::RunSettings& settings = run->state.settings;
  settings.station_name = std::string(ionomonth::NAME_COLUMNS, 'S');
  settings.system_name = std::string(ionomonth::NAME_COLUMNS, 'Y');
  settings.scaling_type = 1 + static_cast<int>(size % 2);
  settings.editing_status = 1 + static_cast<int>(size % 3);
  // Whether the input ends cleanly or at a bad field, the report is composed from what was gathered.
  static_cast<void>(run->gather(ionomonth::as_text(data, size)));
  run->check_store();
  std::string listing, report;
  ionomonth::compose_month_report(run->state, listing, report);
  IONOMONTH_FUZZ_CHECK(static_cast<std::size_t>(std::count(listing.begin(), listing.end(), '\n')) == LISTING_LINES);
  IONOMONTH_FUZZ_CHECK(report.compare(0, settings.station_name.size(), settings.station_name) == 0);
  IONOMONTH_FUZZ_CHECK(!report.empty() && report.back() == '\n' && longest_line(report) <= MAX_REPORT_LINE);
  return 0;
}
