/*
 * Draws one panel as an SVG group shifted to its place on the page, so that everything inside is
 * placed from the panel's own corner. The hourly statistics are first turned into series over the
 * UT hours, then the value axis is fitted to those series, and grid, curves and points share that
 * one scale. SVG paints later elements over earlier ones, so the order of the calls is the
 * stacking order: background, grid, frame, curves, and the median points on top.
 */
#include "report/plot_panel.h"

#include "report/export_fields.h"
#include "report/plot_scale.h"
#include "report/plot_series.h"

namespace ionomonth::plot {
namespace {

// A grid line and its label every HOUR_TICK_STEP hours, and the axis title under them.
void draw_hour_axis(SvgWriter& svg) {
  // The end is included, so the axis closes with a line and the label 24 at PLOT_RIGHT, although
  // the series stop at hour 23.
  for (int hour = 0; hour <= HOURS_PER_DAY; hour += HOUR_TICK_STEP) {
    const double x = PanelScale::x_of_hour(hour);
    // The line runs TICK_LENGTH past the bottom of the plotting area, so one element serves as
    // both grid line and tick mark.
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
  // Each value is computed from its whole tick number rather than by adding the step repeatedly,
  // so rounding errors do not build up along the axis.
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
    // The label ends 4 units left of the tick, and its baseline lies 4 below the line so that the
    // digits sit about level with it.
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
  // The rotation is about the text's own anchor, x 18 and y 137. Without that centre the text
  // would turn about the panel's corner and leave its place.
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
  // The stored values are whole numbers, so one stored unit is the finest difference: a factor of
  // 10 gives 0.1. The 1.0 matters, since 1 / 10 in integers would be 0 and the axis needs a
  // resolution above 0.
  const double resolution = 1.0 / characteristic.scale_factor;
  return {value_axis(physical_value(low, characteristic.scale_factor),
                     physical_value(high, characteristic.scale_factor), resolution),
          characteristic.scale_factor};
}

}  // namespace

void draw_panel(SvgWriter& svg, const Characteristic& characteristic, const HourlyStatistics& statistics, double left,
                double top) {
  const PanelSeries series = panel_series(statistics);
  const PanelScale scale = panel_scale(series, characteristic);
  // This group stays open until the last line of the function, so each element drawn in between
  // inherits its shift.
  svg.open("g")
      .attribute("class", "panel")
      .attribute("data-characteristic", plain_name(characteristic))
      .attribute("transform", svg_translate(left, top))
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
  // The frame comes after the grid to cover the ends of its lines, and has no fill because a
  // filled rectangle would hide the grid.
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

}  // namespace ionomonth::plot
