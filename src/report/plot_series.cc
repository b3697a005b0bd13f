/*
 * Turns hourly statistics into series indexed by UT hour and draws them as SVG marks. A statistic
 * that was not computed leaves an empty entry, and these gaps decide the form: runs of two hours
 * or more become lines or bands, single hours become markers, so a line never bridges a missing
 * hour. The paint functions add attributes to the element opened last, so they must be called
 * after it is opened and before it gets content or is closed. The curves need a PanelScale fitted
 * to the same series, which value_range helps to build.
 */
#include "report/plot_series.h"

#include <algorithm>
#include <vector>

#include "report/export_fields.h"
#include "store/sounding_time.h"

namespace ionomonth::plot {
namespace {

// Runs of consecutive hours at which `series` has a value, as first and last hour.
std::vector<std::pair<int, int>> runs_of(const Series& series) {
  // Values at hours 0, 1, 2 and 5 give the runs (0, 2) and (5, 5). The day does not wrap round:
  // hours 23 and 0 are at opposite ends of the axis and are not joined.
  std::vector<std::pair<int, int>> runs;
  for (int hour = 0; hour < HOURS_PER_DAY; ++hour) {
    if (!series[hour]) continue;
    if (!runs.empty() && runs.back().second == hour - 1) {
      runs.back().second = hour;
    } else {
      runs.emplace_back(hour, hour);
    }
  }
  return runs;
}

// The hours at which `series` has a value and neither neighbour has one.
std::vector<int> lone_hours(const Series& series) {
  std::vector<int> hours;
  // Hours 0 and 23 have one neighbour each, so hour 0 is alone when hour 1 is empty, whatever hour
  // 23 holds. Together with line_path, which skips exactly these runs, this gives every value a
  // mark.
  for (const auto& [first, last] : runs_of(series)) {
    if (first == last) hours.push_back(first);
  }
  return hours;
}

void line_to_value(PathData& d, const PanelScale& scale, int hour, std::int16_t stored) {
  d.line_to(PanelScale::x_of_hour(hour), scale.y_of_stored(stored));
}

// A subpath through the series from hour `first` to hour `last`, which has a value at each of them.
void trace_run(PathData& d, const Series& series, const PanelScale& scale, int first, int last) {
  // The entries are read without a check, so `first` and `last` must bound a run of this same
  // series.
  d.move_to(PanelScale::x_of_hour(first), scale.y_of_stored(*series[first]));
  for (int hour = first + 1; hour <= last; ++hour) line_to_value(d, scale, hour, *series[hour]);
}

// A line through the series, a subpath per run of two hours or more.
PathData line_path(const Series& series, const PanelScale& scale) {
  PathData d;
  for (const auto& [first, last] : runs_of(series)) {
    if (first != last) trace_run(d, series, scale, first, last);
  }
  return d;
}

// The band between the two series, a closed subpath per run of two hours or more: along the upper one, back along
// the lower one.
PathData band_path(const Series& upper, const Series& lower, const PanelScale& scale) {
  PathData d;
  // The runs are those of the upper series, yet the lower one is read at the same hours unchecked.
  // This holds because panel_series sets both quartiles together.
  for (const auto& [first, last] : runs_of(upper)) {
    if (first == last) continue;
    trace_run(d, upper, scale, first, last);
    // Going back from the last hour keeps the outline from crossing itself; starting again at the
    // first hour would twist the band.
    for (int hour = last; hour >= first; --hour) line_to_value(d, scale, hour, *lower[hour]);
    d.close_subpath();
  }
  return d;
}

// Opens the <path> of a series with its class, or opens nothing and returns false when the series draws no line.
bool open_series_path(SvgWriter& svg, std::string_view css_class, const PathData& d) {
  // On true the element is left open: the caller adds the paint and must close it.
  if (d.empty()) return false;
  svg.open("path").attribute("class", css_class).attribute("d", d);
  return true;
}

// The quartiles of each lone hour as a box from the lower to the upper quartile; its outline keeps a box of no
// height visible.
void draw_quartile_markers(SvgWriter& svg, const PanelSeries& series, const PanelScale& scale) {
  for (const int hour : lone_hours(series.upper_quartile)) {
    // SVG's y grows downwards, so the upper quartile has the smaller y and gives the box's top.
    // The height is not negative as long as the upper quartile is not below the lower.
    const double top = scale.y_of_stored(*series.upper_quartile[hour]);
    const double bottom = scale.y_of_stored(*series.lower_quartile[hour]);
    svg.open("rect")
        .attribute("class", "quartile-marker")
        .attribute("data-hour", hour)
        .attribute("x", PanelScale::x_of_hour(hour) - MARKER_WIDTH / 2)
        .attribute("y", top)
        .attribute("width", MARKER_WIDTH)
        .attribute("height", bottom - top);
    paint_quartile_marker(svg);
    svg.close().new_line();
  }
}

// A decile of each lone hour as a level tick.
void draw_decile_markers(SvgWriter& svg, std::string_view css_class, const Series& decile, const PanelScale& scale) {
  for (const int hour : lone_hours(decile)) {
    const double y = scale.y_of_stored(*decile[hour]);
    const double x = PanelScale::x_of_hour(hour);
    svg.open("path")
        .attribute("class", css_class)
        .attribute("data-hour", hour)
        .attribute("d", PathData().move_to(x - MARKER_WIDTH / 2, y).line_to(x + MARKER_WIDTH / 2, y));
    paint_decile_marker(svg);
    svg.close().new_line();
  }
}

// "3 UT: median 4.0 MHz from 12 days".
std::string median_title(int hour, std::int16_t median, int days, const Characteristic& characteristic) {
  const std::string_view unit = physical_unit(characteristic);
  // Without a unit the title reads "3 UT: median 4.0 from 12 days", with a single space before
  // "from".
  std::string title = std::to_string(hour) + " UT: median ";
  append_physical_value(title, median, characteristic.scale_factor);
  if (!unit.empty()) {
    title += ' ';
    title += unit;
  }
  title += ' ';
  return title + from_days(days);
}

}  // namespace

PanelSeries panel_series(const HourlyStatistics& statistics) {
  PanelSeries series;
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    // The statistics are kept by the report's hour columns, where UT hour 0 is column 24, so the
    // index has to be converted before the row is read.
    const HourlyStatisticsRow& row = statistics.hours[hour_column_of(h)];
    // The count is taken even where there are too few days for a median, so the strip still shows
    // days at hours that have no curve.
    series.count[h] = row.count;
    if (median_computed(row)) series.median[h] = row.median;
    if (quartiles_computed(row)) {
      series.upper_quartile[h] = row.upper_quartile;
      series.lower_quartile[h] = row.lower_quartile;
    }
    if (deciles_computed(row)) {
      series.upper_decile[h] = row.upper_decile;
      series.lower_decile[h] = row.lower_decile;
    }
  }
  return series;
}

bool has_median(const HourlyStatistics& statistics) {
  return std::any_of(statistics.hours.begin(), statistics.hours.end(), median_computed);
}

std::pair<std::int16_t, std::int16_t> value_range(const PanelSeries& series) {
  std::int16_t low = 0;
  std::int16_t high = 0;
  // The first value found replaces both limits. Without this flag the starting 0 would count as a
  // value, and a series of 40..62 would get the range 0..62 and be squeezed into the top of the
  // panel.
  bool any = false;
  for (const Series* s :
       {&series.median, &series.upper_quartile, &series.lower_quartile, &series.upper_decile, &series.lower_decile}) {
    for (const std::optional<std::int16_t>& value : s->entries) {
      if (!value) continue;
      low = any ? std::min(low, *value) : *value;
      high = any ? std::max(high, *value) : *value;
      any = true;
    }
  }
  return {low, high};
}

// No fill is set here, so a caller drawing a bent line has to add fill "none" itself.
void paint_median_line(SvgWriter& svg) { svg.attribute("stroke", INK).attribute("stroke-width", 2); }

void paint_median_point(SvgWriter& svg) { svg.attribute("r", POINT_RADIUS).attribute("fill", INK); }

void paint_quartile_band(SvgWriter& svg) {
  svg.attribute("fill", INK).attribute("fill-opacity", SvgNumber(BAND_OPACITY, 2));
}

void paint_decile_line(SvgWriter& svg) {
  svg.attribute("stroke", INK).attribute("stroke-width", 1).attribute("stroke-dasharray", svg_numbers({5, 4}));
}

void paint_quartile_marker(SvgWriter& svg) {
  // The fill opacity leaves the outline at full strength, unlike a general opacity, which would
  // fade both.
  svg.attribute("fill", INK).attribute("fill-opacity", SvgNumber(MARKER_OPACITY, 2)).attribute("stroke", INK);
}

void paint_decile_marker(SvgWriter& svg) { svg.attribute("stroke", INK).attribute("stroke-width", 1.5); }

void draw_count_cell(SvgWriter& svg, double centre_x, double top, double opacity) {
  svg.open("rect")
      .attribute("x", centre_x - COUNT_CELL_WIDTH / 2)
      .attribute("y", top)
      .attribute("width", COUNT_CELL_WIDTH)
      .attribute("height", COUNT_STRIP_HEIGHT)
      .attribute("fill", INK)
      .attribute("fill-opacity", SvgNumber(opacity, 3))
      .close();
}

std::string from_days(int days) { return "from " + std::to_string(days) + (days == 1 ? " day" : " days"); }

// Drawn from back to front: the band and quartile boxes first, then the deciles, then the median
// line, so that the shading does not tint the lines.
void draw_series(SvgWriter& svg, const PanelSeries& series, const PanelScale& scale) {
  if (open_series_path(svg, "quartile-band", band_path(series.upper_quartile, series.lower_quartile, scale))) {
    paint_quartile_band(svg);
    svg.attribute("stroke", "none").close().new_line();
  }
  draw_quartile_markers(svg, series, scale);
  for (const auto& [name, decile] :
       {std::pair{"upper-decile", &series.upper_decile}, std::pair{"lower-decile", &series.lower_decile}}) {
    if (open_series_path(svg, name, line_path(*decile, scale))) {
      // SVG fills a path in black unless told otherwise, which would shade the area between the
      // curve and the straight line joining its ends.
      svg.attribute("fill", "none");
      paint_decile_line(svg);
      svg.close().new_line();
    }
    // Called whether or not a line was drawn, since a decile may have lone hours only. The class
    // becomes, for example, "upper-decile-marker".
    draw_decile_markers(svg, std::string(name) + "-marker", *decile, scale);
  }
  if (open_series_path(svg, "median", line_path(series.median, scale))) {
    svg.attribute("fill", "none");
    paint_median_line(svg);
    svg.attribute("stroke-linejoin", "round").close().new_line();
  }
}

void draw_median_points(SvgWriter& svg, const PanelSeries& series, const PanelScale& scale,
                        const Characteristic& characteristic) {
  for (int hour = 0; hour < HOURS_PER_DAY; ++hour) {
    const std::optional<std::int16_t>& median = series.median[hour];
    if (!median) continue;
    svg.open("circle")
        .attribute("class", "median-point")
        .attribute("data-hour", hour)
        .attribute("cx", PanelScale::x_of_hour(hour))
        .attribute("cy", scale.y_of_stored(*median));
    paint_median_point(svg);
    // The title is a child of the circle, which viewers commonly show as a tooltip, so the circle
    // is closed only after it, and its attributes must all be written before it.
    svg.open("title").text(median_title(hour, *median, series.count[hour], characteristic)).close();
    svg.close().new_line();
  }
}

void draw_day_counts(SvgWriter& svg, const PanelSeries& series) {
  const double cell_top = PLOT_BOTTOM + COUNT_STRIP_TOP_BELOW;
  const double label_baseline = PLOT_BOTTOM + COUNT_LABEL_BELOW;
  // The texts inherit size, anchor and colour from this group. The "days" label overrides the
  // anchor and the cells set their own fill.
  svg.open("g")
      .attribute("class", "day-counts")
      .attribute("font-size", 9)
      .attribute("text-anchor", "middle")
      .attribute("fill", MUTED_TEXT)
      .new_line();
  svg.open("text")
      .attribute("x", PLOT_LEFT - 2 * TICK_LENGTH - 4)
      .attribute("y", label_baseline)
      .attribute("text-anchor", "end")
      .text("days")
      .close()
      .new_line();
  for (int hour = 0; hour < HOURS_PER_DAY; ++hour) {
    const int days = series.count[hour];
    // An hour without values gets neither cell nor number, so the strip shows a gap rather than a
    // 0.
    if (days == 0) continue;
    const double x = PanelScale::x_of_hour(hour);
    // The product is formed first, as a double. Dividing days by MAX_DAYS first would be integer
    // division and give 0 for all but a full month. With 12 days of 31 the opacity is about 0.108.
    draw_count_cell(svg, x, cell_top, COUNT_OPACITY_FULL * days / MAX_DAYS);
    svg.open("text")
        .attribute("class", "day-count")
        .attribute("data-hour", hour)
        .attribute("x", x)
        .attribute("y", label_baseline)
        .number(days)
        .close()
        .new_line();
  }
  svg.close().new_line();
}

}  // namespace ionomonth::plot
