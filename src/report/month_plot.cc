#include "report/month_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "report/export_fields.h"

namespace ionomonth {
namespace {

constexpr std::string_view MONTH_NAMES[] = {"",     "January", "February",  "March",   "April",    "May",     "June",
                                            "July", "August",  "September", "October", "November", "December"};

// Layout in SVG user units (pixels): the title block, then panels two to a row.
constexpr int COLUMNS = 2;
constexpr double WIDTH = 1200;
constexpr double TITLE_HEIGHT = 92;
constexpr double GAP = 16;
constexpr double PANEL_WIDTH = (WIDTH - (COLUMNS + 1) * GAP) / COLUMNS;
constexpr double PANEL_HEIGHT = 280;
// The plotting area within a panel.
constexpr double PLOT_LEFT = 72;
constexpr double PLOT_RIGHT = PANEL_WIDTH - 20;
constexpr double PLOT_TOP = 40;
constexpr double PLOT_BOTTOM = PANEL_HEIGHT - 46;
constexpr int HOUR_TICK_STEP = 3;
// Half the width, in hours, of the bar or dash that shows a statistic at an hour whose neighbours lack it.
constexpr double LONE_HOUR_HALF_WIDTH = 0.25;

constexpr std::string_view INK = "#1f5fa8";
constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

// A statistic over the hours of the day: the stored value at each UT hour where it was computed.
using Series = std::array<std::optional<std::int16_t>, HOURS_PER_DAY>;

struct PanelSeries {
  Series median, upper_quartile, lower_quartile, upper_decile, lower_decile;
  std::array<int, HOURS_PER_DAY> count{};
};

// ---- Text -------------------------------------------------------------------------------------------------------

std::string_view without_blanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

// The length of the well-formed UTF-8 sequence of an XML character at `at`, or 0 when there is none.
std::size_t xml_character_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned lead = byte(at);
  std::size_t length = 0;
  unsigned second_low = 0x80;
  unsigned second_high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) second_low = 0xA0;   // no overlong forms
    if (lead == 0xED) second_high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) second_low = 0x90;
    if (lead == 0xF4) second_high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned low = i == 1 ? second_low : 0x80;
    const unsigned high = i == 1 ? second_high : 0xBF;
    if (byte(at + i) < low || byte(at + i) > high) return 0;
  }
  if (lead == 0xEF && byte(at + 1) == 0xBF && byte(at + 2) >= 0xBE) return 0;  // U+FFFE and U+FFFF
  return length;
}

// An ASCII character as XML text: the five special characters as references, controls but the tab replaced. The
// view is of `c` itself where it stands for itself.
std::string_view xml_text_of(const char& c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&apos;";
    default:
      return static_cast<unsigned char>(c) < 0x20 && c != '\t' ? REPLACEMENT_CHARACTER : std::string_view(&c, 1);
  }
}

// Appends `text` escaped for XML character data and attribute values.
void append_xml_text(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      const std::size_t length = xml_character_length(text, i);
      out += length == 0 ? REPLACEMENT_CHARACTER : text.substr(i, length);
      i += length == 0 ? 1 : length;
      continue;
    }
    out += xml_text_of(c);
    ++i;
  }
}

std::string number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A coordinate, to a tenth of a pixel.
std::string at(double value) { return number(value, 1); }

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
  // "x y" of a stored value at an hour.
  [[nodiscard]] std::string point(double hour, std::int16_t stored) const {
    return at(x(hour)) + " " + at(y(physical_value(stored, scale_factor)));
  }
};

// ---- Series -----------------------------------------------------------------------------------------------------

PanelSeries panel_series(const HourlyStatistics& statistics) {
  PanelSeries series;
  for (int ut_hour = 0; ut_hour < HOURS_PER_DAY; ++ut_hour) {
    const HourlyStatisticsRow& row = statistics.hours[static_cast<std::size_t>(hour_column_of(ut_hour))];
    const auto h = static_cast<std::size_t>(ut_hour);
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
  return std::any_of(statistics.hours.begin() + 1, statistics.hours.end(),
                     [](const HourlyStatisticsRow& row) { return row.count >= MEDIAN_MINIMUM_COUNT; });
}

// The smallest and largest value drawn in a panel.
std::pair<std::int16_t, std::int16_t> value_range(const PanelSeries& series) {
  std::int16_t low = 0;
  std::int16_t high = 0;
  bool any = false;
  for (const Series* s :
       {&series.median, &series.upper_quartile, &series.lower_quartile, &series.upper_decile, &series.lower_decile}) {
    for (const std::optional<std::int16_t>& value : *s) {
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
    if (!series[static_cast<std::size_t>(hour)]) continue;
    if (!runs.empty() && runs.back().second == hour - 1) {
      runs.back().second = hour;
    } else {
      runs.emplace_back(hour, hour);
    }
  }
  return runs;
}

std::int16_t value_at(const Series& series, int hour) { return *series[static_cast<std::size_t>(hour)]; }

double lone_from(int hour) { return std::max(0.0, hour - LONE_HOUR_HALF_WIDTH); }
double lone_to(int hour) { return std::min(HOURS_PER_DAY - 1.0, hour + LONE_HOUR_HALF_WIDTH); }

// Appends a path command ("M" or "L") to the point of a stored value at an hour.
void append_command(std::string& d, char command, const PanelScale& scale, double hour, std::int16_t stored) {
  if (!d.empty()) d += ' ';
  d += command;
  d += scale.point(hour, stored);
}

// Path data of a line through the series, a subpath per run; a lone hour is a short dash when `dash_lone_hours`
// is set, and nothing otherwise.
std::string line_path(const Series& series, const PanelScale& scale, bool dash_lone_hours) {
  std::string d;
  for (const auto& [first, last] : runs_of(series)) {
    if (first == last) {
      if (dash_lone_hours) {
        append_command(d, 'M', scale, lone_from(first), value_at(series, first));
        append_command(d, 'L', scale, lone_to(first), value_at(series, first));
      }
      continue;
    }
    for (int hour = first; hour <= last; ++hour) {
      append_command(d, hour == first ? 'M' : 'L', scale, hour, value_at(series, hour));
    }
  }
  return d;
}

// Path data of the band between the two series, a closed subpath per run; a lone hour is a short bar.
std::string band_path(const Series& upper, const Series& lower, const PanelScale& scale) {
  std::string d;
  for (const auto& [first, last] : runs_of(upper)) {
    const double from = first == last ? lone_from(first) : first;
    const double to = first == last ? lone_to(last) : last;
    append_command(d, 'M', scale, from, value_at(upper, first));
    for (int hour = first + 1; hour < last; ++hour) append_command(d, 'L', scale, hour, value_at(upper, hour));
    append_command(d, 'L', scale, to, value_at(upper, last));
    append_command(d, 'L', scale, to, value_at(lower, last));
    for (int hour = last - 1; hour > first; --hour) append_command(d, 'L', scale, hour, value_at(lower, hour));
    append_command(d, 'L', scale, from, value_at(lower, first));
    d += " Z";
  }
  return d;
}

// ---- Drawing ----------------------------------------------------------------------------------------------------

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
    svg += "<line x1=\"" + x + "\" y1=\"" + at(PLOT_TOP) + "\" x2=\"" + x + "\" y2=\"" + at(PLOT_BOTTOM + 5) +
           "\" stroke=\"#e4e4e4\"/>\n";
    svg += "<text x=\"" + x + "\" y=\"" + at(PLOT_BOTTOM + 19) + "\" text-anchor=\"middle\">" + std::to_string(hour) +
           "</text>\n";
  }
  svg += "<text x=\"" + at((PLOT_LEFT + PLOT_RIGHT) / 2) + "\" y=\"" + at(PLOT_BOTTOM + 37) +
         "\" text-anchor=\"middle\" fill=\"#555\">hour (UT)</text>\n";
}

void append_value_axis(std::string& svg, const PanelScale& scale, std::string_view unit) {
  for (long tick = scale.axis.first_tick; tick <= scale.axis.last_tick; ++tick) {
    const double value = static_cast<double>(tick) * scale.axis.step;
    const std::string y = at(scale.y(value));
    svg += "<line x1=\"" + at(PLOT_LEFT - 5) + "\" y1=\"" + y + "\" x2=\"" + at(PLOT_RIGHT) + "\" y2=\"" + y +
           "\" stroke=\"#e4e4e4\"/>\n";
    svg += "<text x=\"" + at(PLOT_LEFT - 9) + "\" y=\"" + at(scale.y(value) + 4) + "\" text-anchor=\"end\">" +
           number(value, scale.axis.decimals) + "</text>\n";
  }
  if (unit.empty()) return;
  const std::string y = at((PLOT_TOP + PLOT_BOTTOM) / 2);
  svg += "<text x=\"18\" y=\"" + y + "\" text-anchor=\"middle\" fill=\"#555\" transform=\"rotate(-90 18 " + y + ")\">";
  append_xml_text(svg, unit);
  svg += "</text>\n";
}

void append_points(std::string& svg, const PanelSeries& series, const PanelScale& scale,
                   const Characteristic& characteristic) {
  const std::string_view unit = physical_unit(characteristic);
  for (int hour = 0; hour < HOURS_PER_DAY; ++hour) {
    const std::optional<std::int16_t>& median = series.median[static_cast<std::size_t>(hour)];
    if (!median) continue;
    const int days = series.count[static_cast<std::size_t>(hour)];
    svg += "<circle class=\"median-point\" data-hour=\"" + std::to_string(hour) + "\" cx=\"" + at(PanelScale::x(hour)) +
           "\" cy=\"" + at(scale.y(physical_value(*median, scale.scale_factor))) + "\" r=\"3.5\" fill=\"" +
           std::string(INK) + "\"><title>" + std::to_string(hour) + " UT: median " +
           physical_text(*median, characteristic) + (unit.empty() ? "" : " ");
    append_xml_text(svg, unit);
    svg += " from " + std::to_string(days) + (days == 1 ? " day" : " days") + "</title></circle>\n";
  }
}

void append_panel_heading(std::string& svg, const Characteristic& characteristic, bool flagged) {
  const std::string_view unit = physical_unit(characteristic);
  svg += "<text x=\"14\" y=\"24\" font-size=\"16\" font-weight=\"bold\">";
  append_xml_text(svg, plain_name(characteristic));
  if (!unit.empty()) {
    svg += " (";
    append_xml_text(svg, unit);
    svg += ")";
  }
  svg += "</text>\n";
  if (flagged) {
    svg += "<text x=\"" + at(PLOT_RIGHT) +
           "\" y=\"24\" text-anchor=\"end\" fill=\"#a04000\">includes values marked /</text>\n";
  }
}

void append_panel(std::string& svg, int k, const HourlyStatistics& statistics, bool flagged, double left, double top) {
  const Characteristic& characteristic = CHARACTERISTIC_CATALOGUE[static_cast<std::size_t>(k)];
  const PanelSeries series = panel_series(statistics);
  const auto [low, high] = value_range(series);
  const double resolution = 1.0 / characteristic.scale_factor;
  const PanelScale scale{value_axis(physical_value(low, characteristic.scale_factor),
                                    physical_value(high, characteristic.scale_factor), resolution),
                         characteristic.scale_factor};
  svg += "<g class=\"panel\" data-characteristic=\"";
  append_xml_text(svg, plain_name(characteristic));
  svg += "\" transform=\"translate(" + at(left) + " " + at(top) + ")\">\n";
  svg += "<rect width=\"" + at(PANEL_WIDTH) + "\" height=\"" + at(PANEL_HEIGHT) +
         "\" fill=\"#ffffff\" stroke=\"#c8c8c8\"/>\n";
  append_panel_heading(svg, characteristic, flagged);
  append_hour_axis(svg);
  append_value_axis(svg, scale, physical_unit(characteristic));
  svg += "<rect x=\"" + at(PLOT_LEFT) + "\" y=\"" + at(PLOT_TOP) + "\" width=\"" + at(PLOT_RIGHT - PLOT_LEFT) +
         "\" height=\"" + at(PLOT_BOTTOM - PLOT_TOP) + "\" fill=\"none\" stroke=\"#888\"/>\n";
  const std::string ink(INK);
  append_path(svg, "quartile-band", band_path(series.upper_quartile, series.lower_quartile, scale),
              "fill=\"" + ink + "\" fill-opacity=\"0.2\" stroke=\"none\"");
  for (const auto& [name, decile] :
       {std::pair{"upper-decile", &series.upper_decile}, std::pair{"lower-decile", &series.lower_decile}}) {
    append_path(svg, name, line_path(*decile, scale, true),
                "fill=\"none\" stroke=\"" + ink + "\" stroke-width=\"1\" stroke-dasharray=\"5 4\"");
  }
  append_path(svg, "median", line_path(series.median, scale, false),
              "fill=\"none\" stroke=\"" + ink + "\" stroke-width=\"2\" stroke-linejoin=\"round\"");
  append_points(svg, series, scale, characteristic);
  svg += "</g>\n";
}

// The station, month and year, or what of them there is.
std::string heading_text(const PlotTitle& title) {
  std::string text(without_blanks(title.station_name));
  if (title.month >= 1 && title.month <= 12) {
    if (!text.empty()) text += ", ";
    text += std::string(MONTH_NAMES[static_cast<std::size_t>(title.month)]) + " " + std::to_string(title.year);
  }
  return text;
}

std::string labels_text(const PlotTitle& title) {
  return "Scaling: " + std::string(without_blanks(title.scaling_label)) +
         "  \xC2\xB7  Editing: " + std::string(without_blanks(title.editing_label)) +
         "  \xC2\xB7  hourly values over the days of the month";
}

void append_legend(std::string& svg) {
  const std::string ink(INK);
  const double x = WIDTH - GAP - 430;
  svg += "<g class=\"legend\" transform=\"translate(" + at(x) + " 58)\">\n";
  svg += "<path d=\"M0 6 L28 6\" stroke=\"" + ink +
         "\" stroke-width=\"2\"/><circle cx=\"14\" cy=\"6\" r=\"3.5\" fill=\"" + ink +
         "\"/><text x=\"36\" y=\"11\">median</text>\n";
  svg += "<rect x=\"110\" y=\"0\" width=\"28\" height=\"12\" fill=\"" + ink +
         "\" fill-opacity=\"0.2\"/><text x=\"146\" y=\"11\">quartiles</text>\n";
  svg += "<path d=\"M230 6 L258 6\" stroke=\"" + ink +
         "\" stroke-width=\"1\" stroke-dasharray=\"5 4\"/><text x=\"266\" y=\"11\">deciles (from 10 days)</text>\n";
  svg += "</g>\n";
}

void append_title(std::string& svg, const PlotTitle& title) {
  const std::string heading = heading_text(title);
  svg += "<text x=\"" + at(GAP) + "\" y=\"38\" font-size=\"22\" font-weight=\"bold\">";
  append_xml_text(svg, heading);
  svg += "</text>\n<text x=\"" + at(GAP) + "\" y=\"68\" font-size=\"14\" fill=\"#444\">";
  append_xml_text(svg, labels_text(title));
  svg += "</text>\n";
  append_legend(svg);
}

}  // namespace

void write_month_plot(const MonthStatistics& statistics, const PlotTitle& title, std::string& svg) {
  std::vector<int> plotted;
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    if (has_median(statistics.characteristics[static_cast<std::size_t>(k)])) plotted.push_back(k);
  }
  const auto rows = static_cast<double>((plotted.size() + COLUMNS - 1) / COLUMNS);
  const double height = TITLE_HEIGHT + std::max(rows, 0.25) * (PANEL_HEIGHT + GAP);
  const std::string size =
      "width=\"" + at(WIDTH) + "\" height=\"" + at(height) + "\" viewBox=\"0 0 " + at(WIDTH) + " " + at(height) + "\"";
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size +
         " font-family=\"DejaVu Sans, Helvetica, Arial, sans-serif\" font-size=\"12\">\n<title>";
  append_xml_text(svg, heading_text(title));
  svg += "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  append_title(svg, title);
  if (plotted.empty()) {
    svg += "<text x=\"" + at(GAP) + "\" y=\"" + at(TITLE_HEIGHT + 30) +
           "\" font-size=\"14\">No characteristic has an hourly median in this month.</text>\n";
  }
  for (std::size_t i = 0; i < plotted.size(); ++i) {
    const double left = GAP + static_cast<double>(i % COLUMNS) * (PANEL_WIDTH + GAP);
    const double top = TITLE_HEIGHT + static_cast<double>(i / COLUMNS) * (PANEL_HEIGHT + GAP);
    const auto k = static_cast<std::size_t>(plotted[i]);
    append_panel(svg, plotted[i], statistics.characteristics[k], !statistics.characteristics[k].slash_free, left, top);
  }
  svg += "</svg>\n";
}

}  // namespace ionomonth
