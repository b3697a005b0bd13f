#include "report/month_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fields/blanks.h"
#include "report/export_fields.h"
#include "report/plot_layout.h"
#include "report/svg_writer.h"
#include "store/calendar.h"
#include "store/sounding_time.h"

namespace ionomonth {
namespace {

using namespace plot;

// ---- Scales ---------------------------------------------------------------------------------------------------------

// The value axis of a panel, in the characteristic's physical units: ticks at first_tick x step .. last_tick x step,
// the first at the bottom of the plotting area and the last at its top.
struct ValueAxis {
  double step;  // 1, 2 or 5 times a power of ten, and not below the values' resolution
  long first_tick;
  long last_tick;  // above first_tick
  int decimals;    // of the tick labels: as many as the step needs, none for a step of 1 or more

  [[nodiscard]] double low() const { return static_cast<double>(first_tick) * step; }
  [[nodiscard]] double high() const { return static_cast<double>(last_tick) * step; }
};

// Maps the hours of the day and a characteristic's values into a panel.
struct PanelScale {
  ValueAxis axis;
  int scale_factor;  // of the characteristic's stored values

  // Hour 0 at PLOT_LEFT, 24 at PLOT_RIGHT.
  [[nodiscard]] static double x_of_hour(double hour) {
    return PLOT_LEFT + hour / HOURS_PER_DAY * (PLOT_RIGHT - PLOT_LEFT);
  }
  // axis.low() at PLOT_BOTTOM, axis.high() at PLOT_TOP.
  [[nodiscard]] double y_of_value(double value) const {
    return PLOT_BOTTOM - (value - axis.low()) / (axis.high() - axis.low()) * (PLOT_BOTTOM - PLOT_TOP);
  }
  [[nodiscard]] double y_of_stored(std::int16_t stored) const;
};

// 1, 2 or 5 times a power of ten, the least not below `rough`.
double round_step(double rough) {
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  const double fraction = rough / magnitude;
  return (fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0) * magnitude;
}

// About five round steps that cover minimum..maximum with a margin of a twentieth of the range on either side, so
// that no value lies on the frame. A range of fewer than four steps of `resolution` (the values' last decimal, above
// 0) is first widened to four around its middle, so that a flat series is drawn mid-panel. Expects minimum <= maximum.
ValueAxis value_axis(double minimum, double maximum, double resolution) {
  if (maximum - minimum < 4 * resolution) {
    const double middle = (minimum + maximum) / 2;
    minimum = middle - 2 * resolution;
    maximum = middle + 2 * resolution;
  }
  const double margin = (maximum - minimum) / 20;
  minimum -= margin;
  maximum += margin;
  const double step = std::max(round_step((maximum - minimum) / 5), resolution);
  ValueAxis axis{step, static_cast<long>(std::floor(minimum / step + 1e-9)),
                 static_cast<long>(std::ceil(maximum / step - 1e-9)), 0};
  if (axis.last_tick <= axis.first_tick) axis.last_tick = axis.first_tick + 1;
  axis.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  return axis;
}

double PanelScale::y_of_stored(std::int16_t stored) const { return y_of_value(physical_value(stored, scale_factor)); }

// ---- Series ---------------------------------------------------------------------------------------------------------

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

// "from 1 day", "from 3 days": how many days a statistic is made from, as the points and the legend say it.
std::string from_days(int days) { return "from " + std::to_string(days) + (days == 1 ? " day" : " days"); }

// Runs of consecutive hours at which `series` has a value, as first and last hour.
std::vector<std::pair<int, int>> runs_of(const Series& series) {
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
  for (const auto& [first, last] : runs_of(series)) {
    if (first == last) hours.push_back(first);
  }
  return hours;
}

void line_to_value(PathData& d, const PanelScale& scale, int hour, std::int16_t stored) {
  d.line_to(PanelScale::x_of_hour(hour), scale.y_of_stored(stored));
}

// A line through the series, a subpath per run of two hours or more.
PathData line_path(const Series& series, const PanelScale& scale) {
  PathData d;
  for (const auto& [first, last] : runs_of(series)) {
    if (first == last) continue;
    d.move_to(PanelScale::x_of_hour(first), scale.y_of_stored(*series[first]));
    for (int hour = first + 1; hour <= last; ++hour) line_to_value(d, scale, hour, *series[hour]);
  }
  return d;
}

// The band between the two series, a closed subpath per run of two hours or more: along the upper one, back along
// the lower one.
PathData band_path(const Series& upper, const Series& lower, const PanelScale& scale) {
  PathData d;
  for (const auto& [first, last] : runs_of(upper)) {
    if (first == last) continue;
    d.move_to(PanelScale::x_of_hour(first), scale.y_of_stored(*upper[first]));
    for (int hour = first + 1; hour <= last; ++hour) line_to_value(d, scale, hour, *upper[hour]);
    for (int hour = last; hour >= first; --hour) line_to_value(d, scale, hour, *lower[hour]);
    d.close_subpath();
  }
  return d;
}

// Opens the <path> of a series with its class, or opens nothing and returns false when the series draws no line.
bool open_series_path(SvgWriter& svg, std::string_view css_class, const PathData& d) {
  if (d.empty()) return false;
  svg.open("path").attribute("class", css_class).attribute("d", d);
  return true;
}

// The quartiles of each lone hour as a box from the lower to the upper quartile; its outline keeps a box of no
// height visible.
void draw_quartile_markers(SvgWriter& svg, const PanelSeries& series, const PanelScale& scale) {
  for (const int hour : lone_hours(series.upper_quartile)) {
    const double top = scale.y_of_stored(*series.upper_quartile[hour]);
    const double bottom = scale.y_of_stored(*series.lower_quartile[hour]);
    svg.open("rect")
        .attribute("class", "quartile-marker")
        .attribute("data-hour", hour)
        .attribute("x", PanelScale::x_of_hour(hour) - MARKER_WIDTH / 2)
        .attribute("y", top)
        .attribute("width", MARKER_WIDTH)
        .attribute("height", bottom - top)
        .attribute("fill", INK)
        .attribute("fill-opacity", SvgNumber(MARKER_OPACITY, 2))
        .attribute("stroke", INK)
        .close()
        .new_line();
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
        .attribute("d", PathData().move_to(x - MARKER_WIDTH / 2, y).line_to(x + MARKER_WIDTH / 2, y))
        .attribute("stroke", INK)
        .attribute("stroke-width", 1.5)
        .close()
        .new_line();
  }
}

// "3 UT: median 4.0 MHz from 12 days".
std::string median_title(int hour, std::int16_t median, int days, const Characteristic& characteristic) {
  const std::string_view unit = physical_unit(characteristic);
  std::string title = std::to_string(hour) + " UT: median ";
  append_physical_value(title, median, characteristic.scale_factor);
  if (!unit.empty()) {
    title += ' ';
    title += unit;
  }
  title += ' ';
  return title + from_days(days);
}

PanelSeries panel_series(const HourlyStatistics& statistics) {
  PanelSeries series;
  for (int h = 0; h < HOURS_PER_DAY; ++h) {
    const HourlyStatisticsRow& row = statistics.hours[hour_column_of(h)];
    series.count[h] = row.count;
    if (row.count >= MEDIAN_MINIMUM_COUNT) series.median[h] = row.median;
    if (row.count >= QUARTILE_MINIMUM_COUNT) {
      series.upper_quartile[h] = row.upper_quartile;
      series.lower_quartile[h] = row.lower_quartile;
    }
    if (row.count >= DECILE_MINIMUM_COUNT) {
      series.upper_decile[h] = row.upper_decile;
      series.lower_decile[h] = row.lower_decile;
    }
  }
  return series;
}

// Whether any hour has a median: the characteristic has a panel.
bool has_median(const HourlyStatistics& statistics) {
  return std::any_of(statistics.hours.begin(), statistics.hours.end(),
                     [](const HourlyStatisticsRow& row) { return row.count >= MEDIAN_MINIMUM_COUNT; });
}

// The smallest and largest stored value drawn in a panel; 0 and 0 when none is.
std::pair<std::int16_t, std::int16_t> value_range(const PanelSeries& series) {
  std::int16_t low = 0;
  std::int16_t high = 0;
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

// The quartile band and the quartiles at an hour alone, the deciles and theirs, and over them the median line.
void draw_series(SvgWriter& svg, const PanelSeries& series, const PanelScale& scale) {
  if (open_series_path(svg, "quartile-band", band_path(series.upper_quartile, series.lower_quartile, scale))) {
    svg.attribute("fill", INK)
        .attribute("fill-opacity", SvgNumber(BAND_OPACITY, 2))
        .attribute("stroke", "none")
        .close()
        .new_line();
  }
  draw_quartile_markers(svg, series, scale);
  for (const auto& [name, decile] :
       {std::pair{"upper-decile", &series.upper_decile}, std::pair{"lower-decile", &series.lower_decile}}) {
    if (open_series_path(svg, name, line_path(*decile, scale))) {
      svg.attribute("fill", "none")
          .attribute("stroke", INK)
          .attribute("stroke-width", 1)
          .attribute("stroke-dasharray", svg_numbers({5, 4}))
          .close()
          .new_line();
    }
    draw_decile_markers(svg, std::string(name) + "-marker", *decile, scale);
  }
  if (open_series_path(svg, "median", line_path(series.median, scale))) {
    svg.attribute("fill", "none")
        .attribute("stroke", INK)
        .attribute("stroke-width", 2)
        .attribute("stroke-linejoin", "round")
        .close()
        .new_line();
  }
}

// A point at each hour with a median, titled with the hour, the median and its unit, and the days it is made from.
void draw_median_points(SvgWriter& svg, const PanelSeries& series, const PanelScale& scale,
                        const Characteristic& characteristic) {
  for (int hour = 0; hour < HOURS_PER_DAY; ++hour) {
    const std::optional<std::int16_t>& median = series.median[hour];
    if (!median) continue;
    svg.open("circle")
        .attribute("class", "median-point")
        .attribute("data-hour", hour)
        .attribute("cx", PanelScale::x_of_hour(hour))
        .attribute("cy", scale.y_of_stored(*median))
        .attribute("r", POINT_RADIUS)
        .attribute("fill", INK);
    svg.open("title").text(median_title(hour, *median, series.count[hour], characteristic)).close();
    svg.close().new_line();
  }
}

// The strip under the hour axis: a cell for each hour with values, the darker the more days, and the count.
void draw_day_counts(SvgWriter& svg, const PanelSeries& series) {
  const double cell_top = PLOT_BOTTOM + COUNT_STRIP_TOP_BELOW;
  const double label_baseline = PLOT_BOTTOM + COUNT_LABEL_BELOW;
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
    if (days == 0) continue;
    const double x = PanelScale::x_of_hour(hour);
    svg.open("rect")
        .attribute("x", x - COUNT_CELL_WIDTH / 2)
        .attribute("y", cell_top)
        .attribute("width", COUNT_CELL_WIDTH)
        .attribute("height", COUNT_STRIP_HEIGHT)
        .attribute("fill", INK)
        .attribute("fill-opacity", SvgNumber(COUNT_OPACITY_FULL * days / MAX_DAYS, 3))
        .close();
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

// ---- Drawing a panel ------------------------------------------------------------------------------------------------

// The note in the heading of a panel whose statistics used a value with the "/" letter; the legend repeats it.
constexpr std::string_view FLAG_NOTE_TEXT = "includes values marked /";

// A grid line and its label every HOUR_TICK_STEP hours, and the axis title under them.
void draw_hour_axis(SvgWriter& svg) {
  for (int hour = 0; hour <= HOURS_PER_DAY; hour += HOUR_TICK_STEP) {
    const double x = PanelScale::x_of_hour(hour);
    svg.open("line")
        .attribute("x1", x)
        .attribute("y1", PLOT_TOP)
        .attribute("x2", x)
        .attribute("y2", PLOT_BOTTOM + TICK_LENGTH)
        .attribute("stroke", GRID)
        .close()
        .new_line();
    svg.open("text")
        .attribute("x", x)
        .attribute("y", PLOT_BOTTOM + HOUR_LABEL_BELOW)
        .attribute("text-anchor", "middle")
        .number(hour)
        .close()
        .new_line();
  }
  svg.open("text")
      .attribute("x", (PLOT_LEFT + PLOT_RIGHT) / 2)
      .attribute("y", PLOT_BOTTOM + AXIS_TITLE_BELOW)
      .attribute("text-anchor", "middle")
      .attribute("fill", MUTED_TEXT)
      .text("hour (UT)")
      .close()
      .new_line();
}

// A grid line and its label at every tick, and the unit, turned to read upwards, left of them.
void draw_value_axis(SvgWriter& svg, const PanelScale& scale, std::string_view unit) {
  for (long tick = scale.axis.first_tick; tick <= scale.axis.last_tick; ++tick) {
    const double value = static_cast<double>(tick) * scale.axis.step;
    const double y = scale.y_of_value(value);
    svg.open("line")
        .attribute("x1", PLOT_LEFT - TICK_LENGTH)
        .attribute("y1", y)
        .attribute("x2", PLOT_RIGHT)
        .attribute("y2", y)
        .attribute("stroke", GRID)
        .close()
        .new_line();
    svg.open("text")
        .attribute("x", PLOT_LEFT - TICK_LENGTH - 4)
        .attribute("y", y + 4)
        .attribute("text-anchor", "end")
        .number(SvgNumber(value, scale.axis.decimals))
        .close()
        .new_line();
  }
  if (unit.empty()) return;
  const double x = UNIT_LABEL_X;
  const double y = (PLOT_TOP + PLOT_BOTTOM) / 2;
  svg.open("text")
      .attribute("x", x)
      .attribute("y", y)
      .attribute("text-anchor", "middle")
      .attribute("fill", MUTED_TEXT)
      .attribute("transform", "rotate(" + svg_numbers({-90, x, y}) + ")")
      .text(unit)
      .close()
      .new_line();
}

// The name and unit, "foF2 (MHz)", and on the right the note on the "/" letter where `flagged`.
void draw_heading(SvgWriter& svg, const Characteristic& characteristic, bool flagged) {
  const std::string_view unit = physical_unit(characteristic);
  std::string heading(plain_name(characteristic));
  if (!unit.empty()) heading += " (" + std::string(unit) + ")";
  svg.open("text")
      .attribute("x", PANEL_HEADING_LEFT)
      .attribute("y", PANEL_HEADING_BASELINE)
      .attribute("font-size", 16)
      .attribute("font-weight", "bold")
      .text(heading)
      .close()
      .new_line();
  if (!flagged) return;
  svg.open("text")
      .attribute("class", "flag-note")
      .attribute("x", PLOT_RIGHT)
      .attribute("y", PANEL_HEADING_BASELINE)
      .attribute("text-anchor", "end")
      .attribute("fill", FLAG_NOTE)
      .text(FLAG_NOTE_TEXT)
      .close()
      .new_line();
}

// The scale of the panel: the value axis covers every value drawn, to the characteristic's last decimal.
PanelScale panel_scale(const PanelSeries& series, const Characteristic& characteristic) {
  const auto [low, high] = value_range(series);
  const double resolution = 1.0 / characteristic.scale_factor;
  return {value_axis(physical_value(low, characteristic.scale_factor),
                     physical_value(high, characteristic.scale_factor), resolution),
          characteristic.scale_factor};
}

// Draws the panel of `characteristic`, whose hourly `statistics` have a median at some hour (has_median), with its
// top left corner at left, top of the page.
void draw_panel(SvgWriter& svg, const Characteristic& characteristic, const HourlyStatistics& statistics, double left,
                double top) {
  const PanelSeries series = panel_series(statistics);
  const PanelScale scale = panel_scale(series, characteristic);
  svg.open("g")
      .attribute("class", "panel")
      .attribute("data-characteristic", plain_name(characteristic))
      .attribute("transform", "translate(" + svg_numbers({left, top}) + ")")
      .new_line();
  svg.open("rect")
      .attribute("width", PANEL_WIDTH)
      .attribute("height", PANEL_HEIGHT)
      .attribute("fill", BACKGROUND)
      .attribute("stroke", PANEL_BORDER)
      .close()
      .new_line();
  draw_heading(svg, characteristic, !statistics.slash_free);
  draw_hour_axis(svg);
  draw_day_counts(svg, series);
  draw_value_axis(svg, scale, physical_unit(characteristic));
  svg.open("rect")
      .attribute("x", PLOT_LEFT)
      .attribute("y", PLOT_TOP)
      .attribute("width", PLOT_RIGHT - PLOT_LEFT)
      .attribute("height", PLOT_BOTTOM - PLOT_TOP)
      .attribute("fill", "none")
      .attribute("stroke", FRAME)
      .close()
      .new_line();
  draw_series(svg, series, scale);
  draw_median_points(svg, series, scale, characteristic);
  svg.close().new_line();
}

// ---- Title and legend -----------------------------------------------------------------------------------------------

// The legend's word on what the panel's note on the "/" letter means.
constexpr std::string_view FLAG_MEANING = ": its statistics used a value whose record flag is 0 (\"/\" in the report)";

constexpr std::string_view SEPARATOR = "  \xC2\xB7  ";

std::string subtitle_text(const PlotTitle& title) {
  std::string text;
  if (const std::string_view system = trim_blanks(title.system_name); !system.empty()) {
    text += "System: " + std::string(system) + std::string(SEPARATOR);
  }
  return text + "Scaling: " + std::string(trim_blanks(title.scaling_label)) + std::string(SEPARATOR) +
         "Editing: " + std::string(trim_blanks(title.editing_label)) + std::string(SEPARATOR) +
         "hourly values over the days of the month";
}

// The legend: two rows of four columns, in each used cell a symbol SYMBOL_WIDTH x SYMBOL_HEIGHT at the cell's left
// and its words after it. The symbols' own sizes are whole units.
constexpr double COLUMN_WIDTH = (WIDTH - 2 * GAP) / 4;
constexpr double ROW_HEIGHT = 20;
constexpr int SYMBOL_WIDTH = 28;
constexpr int SYMBOL_HEIGHT = 12;
constexpr int SYMBOL_MIDDLE = SYMBOL_HEIGHT / 2;  // the height of a line symbol
constexpr double WORDS_GAP = 8;                   // between a symbol and its words
constexpr double WORDS_BASELINE = 11;             // below a row's top

// The left of a cell's column, and `offset` into it.
double cell_x(int column, double offset) { return column * COLUMN_WIDTH + offset; }

void draw_words(SvgWriter& svg, int row, int column, std::string_view words) {
  svg.open("text")
      .attribute("x", cell_x(column, SYMBOL_WIDTH + WORDS_GAP))
      .attribute("y", row * ROW_HEIGHT + WORDS_BASELINE)
      .words(words)
      .close()
      .new_line();
}

// The median: a line through a point.
void draw_median_key(SvgWriter& svg) {
  svg.open("path")
      .attribute("d", PathData().move_to(0, SYMBOL_MIDDLE).line_to(SYMBOL_WIDTH, SYMBOL_MIDDLE))
      .attribute("stroke", INK)
      .attribute("stroke-width", 2)
      .close();
  svg.open("circle")
      .attribute("cx", SYMBOL_WIDTH / 2)
      .attribute("cy", SYMBOL_MIDDLE)
      .attribute("r", POINT_RADIUS)
      .attribute("fill", INK)
      .close();
  draw_words(svg, 0, 0, "median, " + from_days(MEDIAN_MINIMUM_COUNT));
}

// The quartiles: a piece of the band.
void draw_quartile_key(SvgWriter& svg) {
  svg.open("rect")
      .attribute("x", cell_x(1, 0))
      .attribute("y", 0)
      .attribute("width", SYMBOL_WIDTH)
      .attribute("height", SYMBOL_HEIGHT)
      .attribute("fill", INK)
      .attribute("fill-opacity", SvgNumber(BAND_OPACITY, 2))
      .close();
  draw_words(svg, 0, 1, "quartiles, " + from_days(QUARTILE_MINIMUM_COUNT));
}

// The deciles: a dashed line.
void draw_decile_key(SvgWriter& svg) {
  svg.open("path")
      .attribute("d", PathData().move_to(cell_x(2, 0), SYMBOL_MIDDLE).line_to(cell_x(2, SYMBOL_WIDTH), SYMBOL_MIDDLE))
      .attribute("stroke", INK)
      .attribute("stroke-width", 1)
      .attribute("stroke-dasharray", svg_numbers({5, 4}))
      .close();
  draw_words(svg, 0, 2, "deciles, " + from_days(DECILE_MINIMUM_COUNT));
}

// The markers at an hour alone: a quartile box, square, and a decile's level tick beside it.
void draw_marker_key(SvgWriter& svg) {
  svg.open("rect")
      .attribute("x", cell_x(3, 0))
      .attribute("y", 0)
      .attribute("width", SYMBOL_HEIGHT)
      .attribute("height", SYMBOL_HEIGHT)
      .attribute("fill", INK)
      .attribute("fill-opacity", SvgNumber(MARKER_OPACITY, 2))
      .attribute("stroke", INK)
      .close();
  svg.open("path")
      .attribute("d", PathData()
                          .move_to(cell_x(3, SYMBOL_HEIGHT + 4), SYMBOL_MIDDLE)
                          .line_to(cell_x(3, SYMBOL_WIDTH), SYMBOL_MIDDLE))
      .attribute("stroke", INK)
      .attribute("stroke-width", 1.5)
      .close();
  draw_words(svg, 0, 3, "at an hour alone: quartiles, deciles");
}

// The day counts: a cell of half the darkest, centred in the symbol, with the count of about half a month.
void draw_day_count_key(SvgWriter& svg) {
  svg.open("rect")
      .attribute("x", cell_x(0, (SYMBOL_WIDTH - COUNT_CELL_WIDTH) / 2))
      .attribute("y", ROW_HEIGHT)
      .attribute("width", COUNT_CELL_WIDTH)
      .attribute("height", COUNT_STRIP_HEIGHT)
      .attribute("fill", INK)
      .attribute("fill-opacity", SvgNumber(COUNT_OPACITY_FULL / 2, 3))
      .close();
  svg.open("text")
      .attribute("x", cell_x(0, SYMBOL_WIDTH / 2))
      .attribute("y", ROW_HEIGHT + WORDS_BASELINE)
      .attribute("font-size", 9)
      .attribute("fill", MUTED_TEXT)
      .attribute("text-anchor", "middle")
      .number(MAX_DAYS / 2)
      .close();
  draw_words(svg, 1, 0, "days behind the hour's statistics");
}

// The panel's note on the "/" letter, in its colour, and what it means.
void draw_flag_key(SvgWriter& svg) {
  svg.open("text")
      .attribute("class", "flag-meaning")
      .attribute("x", cell_x(1, 0))
      .attribute("y", ROW_HEIGHT + WORDS_BASELINE);
  svg.open("tspan").attribute("fill", FLAG_NOTE).text(FLAG_NOTE_TEXT).close();
  svg.text(FLAG_MEANING).close().new_line();
}

void draw_legend(SvgWriter& svg) {
  svg.open("g")
      .attribute("class", "legend")
      .attribute("transform", "translate(" + svg_numbers({GAP, LEGEND_TOP}) + ")")
      .new_line();
  draw_median_key(svg);
  draw_quartile_key(svg);
  draw_decile_key(svg);
  draw_marker_key(svg);
  draw_day_count_key(svg);
  draw_flag_key(svg);
  svg.close().new_line();
}

// The station, month and year, "Southvale Observatory, March 1996", or what of them there is: the name without its
// blanks, no month for month 0. The document's title too.
std::string heading_text(const PlotTitle& title) {
  std::string text(trim_blanks(title.station_name));
  if (const std::string_view month = month_name(title.month); !month.empty()) {
    if (!text.empty()) text += ", ";
    text += std::string(month) + " " + std::to_string(title.year);
  }
  return text;
}

// Draws the heading, the subtitle and the legend in the TITLE_HEIGHT at the top of the page.
void draw_title_block(SvgWriter& svg, const PlotTitle& title) {
  svg.open("text")
      .attribute("x", GAP)
      .attribute("y", HEADING_BASELINE)
      .attribute("font-size", 22)
      .attribute("font-weight", "bold")
      .text(heading_text(title))
      .close()
      .new_line();
  svg.open("text")
      .attribute("class", "subtitle")
      .attribute("x", GAP)
      .attribute("y", SUBTITLE_BASELINE)
      .attribute("font-size", 14)
      .attribute("fill", SUBTITLE_TEXT)
      .text(subtitle_text(title))
      .close()
      .new_line();
  draw_legend(svg);
}

// The characteristics that have a panel, in catalogue order.
std::vector<int> plotted_characteristics(const MonthStatistics& statistics) {
  std::vector<int> plotted;
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    if (has_median(statistics.characteristics[k])) plotted.push_back(k);
  }
  return plotted;
}

// The page's height: the title block and the rows of panels, or a quarter of a row for the line that says there are
// none.
double page_height(std::size_t panels) {
  const auto rows = static_cast<double>((panels + COLUMNS - 1) / COLUMNS);
  return TITLE_HEIGHT + std::max(rows, 0.25) * (PANEL_HEIGHT + GAP);
}

}  // namespace

void write_month_plot(const MonthStatistics& statistics, const PlotTitle& title, std::string& out) {
  const std::vector<int> plotted = plotted_characteristics(statistics);
  const double height = page_height(plotted.size());
  SvgWriter svg(out);
  svg.declaration();
  svg.open("svg")
      .attribute("xmlns", "http://www.w3.org/2000/svg")
      .attribute("width", WIDTH)
      .attribute("height", height)
      .attribute("viewBox", svg_numbers({0, 0, WIDTH, height}))
      .attribute("font-family", "DejaVu Sans, Helvetica, Arial, sans-serif")
      .attribute("font-size", 12)
      .attribute("fill", TEXT)
      .new_line();
  svg.open("title").text(heading_text(title)).close().new_line();
  svg.open("rect")
      .attribute("width", "100%")
      .attribute("height", "100%")
      .attribute("fill", BACKGROUND)
      .close()
      .new_line();
  draw_title_block(svg, title);
  if (plotted.empty()) {
    svg.open("text")
        .attribute("x", GAP)
        .attribute("y", TITLE_HEIGHT + 30)
        .attribute("font-size", 14)
        .text("No characteristic has an hourly median in this month.")
        .close()
        .new_line();
  }
  for (std::size_t i = 0; i < plotted.size(); ++i) {
    const double left = GAP + static_cast<double>(i % COLUMNS) * (PANEL_WIDTH + GAP);
    const double top = TITLE_HEIGHT + static_cast<double>(i / COLUMNS) * (PANEL_HEIGHT + GAP);
    const int k = plotted[i];
    draw_panel(svg, CHARACTERISTIC_CATALOGUE[k], statistics.characteristics[k], left, top);
  }
  svg.close().new_line();
}

}  // namespace ionomonth
