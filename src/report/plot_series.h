// The statistics of one characteristic as a panel of the plot draws them, and their marks: each statistic over the UT
// hours of the day, present at the hours where it was computed (from MEDIAN_MINIMUM_COUNT, QUARTILE_MINIMUM_COUNT
// and DECILE_MINIMUM_COUNT days), drawn as the shaded quartile band, the dashed deciles, the median line and its
// points, the markers at an hour whose neighbours lack the statistic, and the strip of day counts under the hour axis.
// The elements and classes drawn are those month_plot.h describes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "report/plot_scale.h"
#include "report/svg_writer.h"
#include "stats/hourly_statistics.h"
#include "store/catalogue.h"

namespace ionomonth::plot {

// One entry for each UT hour 0..23 of the day, as the plot's hour axis counts them (the report's hour column 24 is
// UT hour 0).
template <typename T>
struct ByUtHour {
  std::array<T, HOURS_PER_DAY> entries{};

  [[nodiscard]] T& operator[](int ut_hour) { return entries[static_cast<std::size_t>(ut_hour)]; }
  [[nodiscard]] const T& operator[](int ut_hour) const { return entries[static_cast<std::size_t>(ut_hour)]; }
};

// A statistic over the hours of the day: the stored value at each UT hour where it was computed.
using Series = ByUtHour<std::optional<std::int16_t>>;

struct PanelSeries {
  Series median, upper_quartile, lower_quartile, upper_decile, lower_decile;
  ByUtHour<int> count;  // the days each hour's statistics stand on, 0 for an hour without values
};

[[nodiscard]] PanelSeries panel_series(const HourlyStatistics& statistics);

// Whether any hour has a median: the characteristic has a panel.
[[nodiscard]] bool has_median(const HourlyStatistics& statistics);

// The smallest and largest stored value drawn in a panel; 0 and 0 when none is.
[[nodiscard]] std::pair<std::int16_t, std::int16_t> value_range(const PanelSeries& series);

// "from 1 day", "from 3 days": how many days a statistic is made from, as the points and the legend say it.
[[nodiscard]] std::string from_days(int days);

// The paint of each mark (its fill and stroke), as attributes of the element just opened: the panels' marks and the
// legend's keys to them share these, so that the legend shows each mark as drawn.
void paint_median_line(SvgWriter& svg);      // the ink, 2 wide
void paint_median_point(SvgWriter& svg);     // POINT_RADIUS, filled with the ink
void paint_quartile_band(SvgWriter& svg);    // the ink at BAND_OPACITY
void paint_decile_line(SvgWriter& svg);      // the ink, 1 wide, dashed
void paint_quartile_marker(SvgWriter& svg);  // the ink at MARKER_OPACITY, outlined in the ink
void paint_decile_marker(SvgWriter& svg);    // the ink, 1.5 wide

// A cell of the strip of day counts, COUNT_CELL_WIDTH x COUNT_STRIP_HEIGHT, centred on `centre_x`, of the ink at
// `opacity`.
void draw_count_cell(SvgWriter& svg, double centre_x, double top, double opacity);

// The quartile band and the quartiles at an hour alone, the deciles and theirs, and over them the median line.
void draw_series(SvgWriter& svg, const PanelSeries& series, const PanelScale& scale);

// A point at each hour with a median, titled with the hour, the median and its unit, and the days it is made from.
void draw_median_points(SvgWriter& svg, const PanelSeries& series, const PanelScale& scale,
                        const Characteristic& characteristic);

// The strip under the hour axis: a cell for each hour with values, the darker the more days, and the count.
void draw_day_counts(SvgWriter& svg, const PanelSeries& series);

}  // namespace ionomonth::plot
