#include "report/month_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "fields/blanks.h"
#include "report/export_fields.h"
#include "report/plot_layout.h"
#include "report/xml_text.h"
#include "store/calendar.h"

namespace ionomonth {
namespace {

using namespace plot;

// The panel's note on the "/" letter, and the legend's word on what it means.
constexpr std::string_view FLAG_NOTE_TEXT = "includes values marked /";
constexpr std::string_view FLAG_MEANING = ": its statistics used a value whose record flag is 0 (\"/\" in the report)";

// One entry for each UT hour 0..23 of the day, as the plot's hour axis counts them.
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
  ByUtHour<int> count;
};

// ---- Text -------------------------------------------------------------------------------------------------------

std::string number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A coordinate, to a tenth of a pixel.
std::string at(double value) { return number(value, 1); }

// "from 1 day", "from 3 days": how many days a statistic is made from, as the points and the legend say it.
std::string from_days(int days) { return "from " + std::to_string(days) + (days == 1 ? " day" : " days"); }

std::string physical_text(std::int16_t stored, const Characteristic& characteristic) {
  std::string text;
  append_physical_value(text, stored, characteristic.scale_factor);
  return text;
}

// ---- Scales -----------------------------------------------------------------------------------------------------

// The y axis of a panel: ticks at first_tick x step .. last_tick x step.
struct ValueAxis {
  double step;
  long first_tick;
  long last_tick;
  int decimals;  // of the tick labels

  [[nodiscard]] double low() const { return static_cast<double>(first_tick) * step; }
  [[nodiscard]] double high() const { return static_cast<double>(last_tick) * step; }
};

// 1, 2 or 5 times a power of ten, the least not below `rough`.
double round_step(double rough) {
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  const double fraction = rough / magnitude;
  return (fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0) * magnitude;
}

// About five round steps that cover minimum..maximum with a margin, so that no value lies on the frame; a range of
// fewer than four steps of `resolution` (the values' last decimal) is widened to four around its middle.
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

// Maps hours of the day and physical values into a panel.
struct PanelScale {
  ValueAxis axis;
  int scale_factor;

  [[nodiscard]] static double x(double hour) { return PLOT_LEFT + hour / HOURS_PER_DAY * (PLOT_RIGHT - PLOT_LEFT); }
  [[nodiscard]] double y(double value) const {
    return PLOT_BOTTOM - (value - axis.low()) / (axis.high() - axis.low()) * (PLOT_BOTTOM - PLOT_TOP);
  }
  [[nodiscard]] double y_of_stored(std::int16_t stored) const { return y(physical_value(stored, scale_factor)); }
  // "x y" of a stored value at an hour.
  [[nodiscard]] std::string point(double hour, std::int16_t stored) const {
    return at(x(hour)) + " " + at(y_of_stored(stored));
  }
};

// ---- Series -----------------------------------------------------------------------------------------------------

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

bool has_median(const HourlyStatistics& statistics) {
  return std::any_of(statistics.hours.begin(), statistics.hours.end(),
                     [](const HourlyStatisticsRow& row) { return row.count >= MEDIAN_MINIMUM_COUNT; });
}

// The smallest and largest value drawn in a panel.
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

std::int16_t value_at(const Series& series, int hour) { return *series[hour]; }

// Appends a path command ("M" or "L") to the point of a stored value at an hour.
void append_command(std::string& d, char command, const PanelScale& scale, double hour, std::int16_t stored) {
  if (!d.empty()) d += ' ';
  d += command;
  d += scale.point(hour, stored);
}

// Path data of a line through the series, a subpath per run of two hours or more.
std::string line_path(const Series& series, const PanelScale& scale) {
  std::string d;
  for (const auto& [first, last] : runs_of(series)) {
    if (first == last) continue;
    for (int hour = first; hour <= last; ++hour) {
      append_command(d, hour == first ? 'M' : 'L', scale, hour, value_at(series, hour));
    }
  }
  return d;
}

// Path data of the band between the two series, a closed subpath per run of two hours or more.
std::string band_path(const Series& upper, const Series& lower, const PanelScale& scale) {
  std::string d;
  for (const auto& [first, last] : runs_of(upper)) {
    if (first == last) continue;
    for (int hour = first; hour <= last; ++hour) {
      append_command(d, hour == first ? 'M' : 'L', scale, hour, value_at(upper, hour));
    }
    for (int hour = last; hour >= first; --hour) append_command(d, 'L', scale, hour, value_at(lower, hour));
    d += " Z";
  }
  return d;
}

// ---- Drawing ----------------------------------------------------------------------------------------------------

std::string colour(std::string_view name) { return std::string(name); }

void append_path(std::string& svg, std::string_view css_class, const std::string& d, std::string_view style) {
  if (d.empty()) return;
  svg += "<path class=\"";
  svg += css_class;
  svg += "\" d=\"" + d + "\" ";
  svg += style;
  svg += "/>\n";
}

void append_hour_axis(std::string& svg) {
  for (int hour = 0; hour <= HOURS_PER_DAY; hour += HOUR_TICK_STEP) {
    const std::string x = at(PanelScale::x(hour));
    svg += "<line x1=\"" + x + "\" y1=\"" + at(PLOT_TOP) + "\" x2=\"" + x + "\" y2=\"" + at(PLOT_BOTTOM + TICK_LENGTH) +
           "\" stroke=\"" + colour(GRID) + "\"/>\n";
    svg += "<text x=\"" + x + "\" y=\"" + at(PLOT_BOTTOM + HOUR_LABEL_BELOW) + "\" text-anchor=\"middle\">" +
           std::to_string(hour) + "</text>\n";
  }
  svg += "<text x=\"" + at((PLOT_LEFT + PLOT_RIGHT) / 2) + "\" y=\"" + at(PLOT_BOTTOM + AXIS_TITLE_BELOW) +
         "\" text-anchor=\"middle\" fill=\"" + colour(MUTED_TEXT) + "\">hour (UT)</text>\n";
}

// The strip of day counts under the hour axis: a cell per hour with values, the darker the more days, and the count.
void append_day_counts(std::string& svg, const PanelSeries& series) {
  const double top = PLOT_BOTTOM + COUNT_STRIP_TOP_BELOW;
  svg += "<g class=\"day-counts\" font-size=\"9\" text-anchor=\"middle\" fill=\"" + colour(MUTED_TEXT) + "\">\n";
  svg += "<text x=\"" + at(PLOT_LEFT - 2 * TICK_LENGTH - 4) + "\" y=\"" + at(PLOT_BOTTOM + COUNT_LABEL_BELOW) +
         "\" text-anchor=\"end\">days</text>\n";
  for (int hour = 0; hour < HOURS_PER_DAY; ++hour) {
    const int days = series.count[hour];
    if (days == 0) continue;
    const std::string x = at(PanelScale::x(hour));
    svg += "<rect x=\"" + at(PanelScale::x(hour) - COUNT_CELL_WIDTH / 2) + "\" y=\"" + at(top) + "\" width=\"" +
           at(COUNT_CELL_WIDTH) + "\" height=\"" + at(COUNT_STRIP_HEIGHT) + "\" fill=\"" + colour(INK) +
           "\" fill-opacity=\"" + number(COUNT_OPACITY_FULL * days / MAX_DAYS, 3) + "\"/>";
    svg += "<text class=\"day-count\" data-hour=\"" + std::to_string(hour) + "\" x=\"" + x + "\" y=\"" +
           at(PLOT_BOTTOM + COUNT_LABEL_BELOW) + "\">" + std::to_string(days) + "</text>\n";
  }
  svg += "</g>\n";
}

void append_value_axis(std::string& svg, const PanelScale& scale, std::string_view unit) {
  for (long tick = scale.axis.first_tick; tick <= scale.axis.last_tick; ++tick) {
    const double value = static_cast<double>(tick) * scale.axis.step;
    const std::string y = at(scale.y(value));
    svg += "<line x1=\"" + at(PLOT_LEFT - TICK_LENGTH) + "\" y1=\"" + y + "\" x2=\"" + at(PLOT_RIGHT) + "\" y2=\"" + y +
           "\" stroke=\"" + colour(GRID) + "\"/>\n";
    svg += "<text x=\"" + at(PLOT_LEFT - TICK_LENGTH - 4) + "\" y=\"" + at(scale.y(value) + 4) +
           "\" text-anchor=\"end\">" + number(value, scale.axis.decimals) + "</text>\n";
  }
  if (unit.empty()) return;
  const std::string x = at(UNIT_LABEL_X);
  const std::string y = at((PLOT_TOP + PLOT_BOTTOM) / 2);
  svg += "<text x=\"" + x + "\" y=\"" + y + "\" text-anchor=\"middle\" fill=\"" + colour(MUTED_TEXT) +
         "\" transform=\"rotate(-90 " + x + " " + y + ")\">";
  append_xml_text(svg, unit);
  svg += "</text>\n";
}

void append_points(std::string& svg, const PanelSeries& series, const PanelScale& scale,
                   const Characteristic& characteristic) {
  const std::string_view unit = physical_unit(characteristic);
  for (int hour = 0; hour < HOURS_PER_DAY; ++hour) {
    const std::optional<std::int16_t>& median = series.median[hour];
    if (!median) continue;
    const int days = series.count[hour];
    svg += "<circle class=\"median-point\" data-hour=\"" + std::to_string(hour) + "\" cx=\"" + at(PanelScale::x(hour)) +
           "\" cy=\"" + at(scale.y_of_stored(*median)) + "\" r=\"" + at(POINT_RADIUS) + "\" fill=\"" + colour(INK) +
           "\"><title>" + std::to_string(hour) + " UT: median " + physical_text(*median, characteristic) +
           (unit.empty() ? "" : " ");
    append_xml_text(svg, unit);
    svg += " " + from_days(days) + "</title></circle>\n";
  }
}

// The quartiles of each lone hour as a box from the lower to the upper quartile; its outline keeps a box of no
// height visible.
void append_quartile_markers(std::string& svg, const PanelSeries& series, const PanelScale& scale) {
  for (const int hour : lone_hours(series.upper_quartile)) {
    const double top = scale.y_of_stored(value_at(series.upper_quartile, hour));
    const double bottom = scale.y_of_stored(value_at(series.lower_quartile, hour));
    svg += "<rect class=\"quartile-marker\" data-hour=\"" + std::to_string(hour) + "\" x=\"" +
           at(PanelScale::x(hour) - MARKER_WIDTH / 2) + "\" y=\"" + at(top) + "\" width=\"" + at(MARKER_WIDTH) +
           "\" height=\"" + at(bottom - top) + "\" fill=\"" + colour(INK) + "\" fill-opacity=\"" +
           number(MARKER_OPACITY, 2) + "\" stroke=\"" + colour(INK) + "\"/>\n";
  }
}

// A decile of each lone hour as a level tick.
void append_decile_markers(std::string& svg, std::string_view css_class, const Series& decile,
                           const PanelScale& scale) {
  for (const int hour : lone_hours(decile)) {
    const std::string y = at(scale.y_of_stored(value_at(decile, hour)));
    svg += "<path class=\"";
    svg += css_class;
    svg += "\" data-hour=\"" + std::to_string(hour) + "\" d=\"M" + at(PanelScale::x(hour) - MARKER_WIDTH / 2) + " " +
           y + " L" + at(PanelScale::x(hour) + MARKER_WIDTH / 2) + " " + y + "\" stroke=\"" + colour(INK) +
           "\" stroke-width=\"1.5\"/>\n";
  }
}

void append_panel_heading(std::string& svg, const Characteristic& characteristic, bool flagged) {
  const std::string_view unit = physical_unit(characteristic);
  svg += "<text x=\"" + at(PANEL_HEADING_LEFT) + "\" y=\"" + at(PANEL_HEADING_BASELINE) +
         "\" font-size=\"16\" font-weight=\"bold\">";
  append_xml_text(svg, plain_name(characteristic));
  if (!unit.empty()) {
    svg += " (";
    append_xml_text(svg, unit);
    svg += ")";
  }
  svg += "</text>\n";
  if (flagged) {
    svg += "<text class=\"flag-note\" x=\"" + at(PLOT_RIGHT) + "\" y=\"" + at(PANEL_HEADING_BASELINE) +
           "\" text-anchor=\"end\" fill=\"" + colour(FLAG_NOTE) + "\">" + std::string(FLAG_NOTE_TEXT) + "</text>\n";
  }
}

void append_series(std::string& svg, const PanelSeries& series, const PanelScale& scale) {
  const std::string ink = colour(INK);
  append_path(svg, "quartile-band", band_path(series.upper_quartile, series.lower_quartile, scale),
              "fill=\"" + ink + "\" fill-opacity=\"" + number(BAND_OPACITY, 2) + "\" stroke=\"none\"");
  append_quartile_markers(svg, series, scale);
  for (const auto& [name, decile] :
       {std::pair{"upper-decile", &series.upper_decile}, std::pair{"lower-decile", &series.lower_decile}}) {
    append_path(svg, name, line_path(*decile, scale),
                "fill=\"none\" stroke=\"" + ink + "\" stroke-width=\"1\" stroke-dasharray=\"5 4\"");
    append_decile_markers(svg, std::string(name) + "-marker", *decile, scale);
  }
  append_path(svg, "median", line_path(series.median, scale),
              "fill=\"none\" stroke=\"" + ink + "\" stroke-width=\"2\" stroke-linejoin=\"round\"");
}

void append_panel(std::string& svg, int k, const HourlyStatistics& statistics, double left, double top) {
  const Characteristic& characteristic = CHARACTERISTIC_CATALOGUE[k];
  const PanelSeries series = panel_series(statistics);
  const auto [low, high] = value_range(series);
  const double resolution = 1.0 / characteristic.scale_factor;
  const PanelScale scale{value_axis(physical_value(low, characteristic.scale_factor),
                                    physical_value(high, characteristic.scale_factor), resolution),
                         characteristic.scale_factor};
  svg += "<g class=\"panel\" data-characteristic=\"";
  append_xml_text(svg, plain_name(characteristic));
  svg += "\" transform=\"translate(" + at(left) + " " + at(top) + ")\">\n";
  svg += "<rect width=\"" + at(PANEL_WIDTH) + "\" height=\"" + at(PANEL_HEIGHT) + "\" fill=\"" + colour(BACKGROUND) +
         "\" stroke=\"" + colour(PANEL_BORDER) + "\"/>\n";
  append_panel_heading(svg, characteristic, !statistics.slash_free);
  append_hour_axis(svg);
  append_day_counts(svg, series);
  append_value_axis(svg, scale, physical_unit(characteristic));
  svg += "<rect x=\"" + at(PLOT_LEFT) + "\" y=\"" + at(PLOT_TOP) + "\" width=\"" + at(PLOT_RIGHT - PLOT_LEFT) +
         "\" height=\"" + at(PLOT_BOTTOM - PLOT_TOP) + "\" fill=\"none\" stroke=\"" + colour(FRAME) + "\"/>\n";
  append_series(svg, series, scale);
  append_points(svg, series, scale, characteristic);
  svg += "</g>\n";
}

// ---- Title and legend -------------------------------------------------------------------------------------------

// The station, month and year, or what of them there is.
std::string heading_text(const PlotTitle& title) {
  std::string text(trim_blanks(title.station_name));
  if (const std::string_view month = month_name(title.month); !month.empty()) {
    if (!text.empty()) text += ", ";
    text += std::string(month) + " " + std::to_string(title.year);
  }
  return text;
}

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

// The legend: two rows of four columns, a symbol 28 wide and its words in each used cell.
constexpr double LEGEND_COLUMN_WIDTH = (WIDTH - 2 * GAP) / 4;
constexpr double LEGEND_ROW_HEIGHT = 20;
constexpr double LEGEND_SYMBOL_WIDTH = 28;

void append_legend_words(std::string& svg, int row, int column, std::string_view words) {
  svg += "<text x=\"" + at(column * LEGEND_COLUMN_WIDTH + LEGEND_SYMBOL_WIDTH + 8) + "\" y=\"" +
         at(row * LEGEND_ROW_HEIGHT + 11) + "\">";
  svg += words;
  svg += "</text>\n";
}

void append_legend(std::string& svg) {
  const std::string ink = colour(INK);
  const auto x = [](int column, double offset) { return at(column * LEGEND_COLUMN_WIDTH + offset); };
  const std::string second_row = at(LEGEND_ROW_HEIGHT);
  svg += "<g class=\"legend\" transform=\"translate(" + at(GAP) + " " + at(LEGEND_TOP) + ")\">\n";
  svg += "<path d=\"M0 6 L28 6\" stroke=\"" + ink + "\" stroke-width=\"2\"/><circle cx=\"14\" cy=\"6\" r=\"" +
         at(POINT_RADIUS) + "\" fill=\"" + ink + "\"/>";
  append_legend_words(svg, 0, 0, "median, " + from_days(MEDIAN_MINIMUM_COUNT));
  svg += "<rect x=\"" + x(1, 0) + "\" y=\"0\" width=\"28\" height=\"12\" fill=\"" + ink + "\" fill-opacity=\"" +
         number(BAND_OPACITY, 2) + "\"/>";
  append_legend_words(svg, 0, 1, "quartiles, " + from_days(QUARTILE_MINIMUM_COUNT));
  svg += "<path d=\"M" + x(2, 0) + " 6 L" + x(2, 28) + " 6\" stroke=\"" + ink +
         "\" stroke-width=\"1\" stroke-dasharray=\"5 4\"/>";
  append_legend_words(svg, 0, 2, "deciles, " + from_days(DECILE_MINIMUM_COUNT));
  svg += "<rect x=\"" + x(3, 0) + "\" y=\"0\" width=\"12\" height=\"12\" fill=\"" + ink + "\" fill-opacity=\"" +
         number(MARKER_OPACITY, 2) + "\" stroke=\"" + ink + "\"/><path d=\"M" + x(3, 16) + " 6 L" + x(3, 28) +
         " 6\" stroke=\"" + ink + "\" stroke-width=\"1.5\"/>";
  append_legend_words(svg, 0, 3, "at an hour alone: quartiles, deciles");
  svg += "<rect x=\"" + x(0, 6) + "\" y=\"" + second_row + "\" width=\"" + at(COUNT_CELL_WIDTH) + "\" height=\"" +
         at(COUNT_STRIP_HEIGHT) + "\" fill=\"" + ink + "\" fill-opacity=\"" + number(COUNT_OPACITY_FULL / 2, 3) +
         "\"/><text x=\"" + x(0, 14) + "\" y=\"" + at(LEGEND_ROW_HEIGHT + 11) + "\" font-size=\"9\" fill=\"" +
         colour(MUTED_TEXT) + "\" text-anchor=\"middle\">15</text>";
  append_legend_words(svg, 1, 0, "days behind the hour's statistics");
  svg += "<text class=\"flag-meaning\" x=\"" + x(1, 0) + "\" y=\"" + at(LEGEND_ROW_HEIGHT + 11) + "\"><tspan fill=\"" +
         colour(FLAG_NOTE) + "\">" + std::string(FLAG_NOTE_TEXT) + "</tspan>";
  append_xml_text(svg, FLAG_MEANING);
  svg += "</text>\n</g>\n";
}

void append_title(std::string& svg, const PlotTitle& title) {
  svg += "<text x=\"" + at(GAP) + "\" y=\"" + at(HEADING_BASELINE) + "\" font-size=\"22\" font-weight=\"bold\">";
  append_xml_text(svg, heading_text(title));
  svg += "</text>\n<text class=\"subtitle\" x=\"" + at(GAP) + "\" y=\"" + at(SUBTITLE_BASELINE) +
         "\" font-size=\"14\" fill=\"" + colour(SUBTITLE_TEXT) + "\">";
  append_xml_text(svg, subtitle_text(title));
  svg += "</text>\n";
  append_legend(svg);
}

}  // namespace

void write_month_plot(const MonthStatistics& statistics, const PlotTitle& title, std::string& svg) {
  std::vector<int> plotted;
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    if (has_median(statistics.characteristics[k])) plotted.push_back(k);
  }
  const auto rows = static_cast<double>((plotted.size() + COLUMNS - 1) / COLUMNS);
  const double height = TITLE_HEIGHT + std::max(rows, 0.25) * (PANEL_HEIGHT + GAP);
  const std::string size =
      "width=\"" + at(WIDTH) + "\" height=\"" + at(height) + "\" viewBox=\"0 0 " + at(WIDTH) + " " + at(height) + "\"";
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size +
         " font-family=\"DejaVu Sans, Helvetica, Arial, sans-serif\" font-size=\"12\" fill=\"" + colour(TEXT) +
         "\">\n<title>";
  append_xml_text(svg, heading_text(title));
  svg += "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"" + colour(BACKGROUND) + "\"/>\n";
  append_title(svg, title);
  if (plotted.empty()) {
    svg += "<text x=\"" + at(GAP) + "\" y=\"" + at(TITLE_HEIGHT + 30) +
           "\" font-size=\"14\">No characteristic has an hourly median in this month.</text>\n";
  }
  for (std::size_t i = 0; i < plotted.size(); ++i) {
    const double left = GAP + static_cast<double>(i % COLUMNS) * (PANEL_WIDTH + GAP);
    const double top = TITLE_HEIGHT + static_cast<double>(i / COLUMNS) * (PANEL_HEIGHT + GAP);
    append_panel(svg, plotted[i], statistics.characteristics[plotted[i]], left, top);
  }
  svg += "</svg>\n";
}

}  // namespace ionomonth
