// The plot's page, in SVG user units (pixels at the picture's own size) and colours: where the title, the legend
// and the panels go, and the one palette every part draws with. The drawing (month_plot.cc and the plot_*.cc beside it)
// places everything from these names, so a change of size or colour is made here once.
//
//   title block  TITLE_HEIGHT high: heading, subtitle, legend
//   panels       PANEL_WIDTH x PANEL_HEIGHT, COLUMNS to a row, GAP apart and from the page's edges
//   in a panel   the heading above PLOT_TOP; the plotting area PLOT_LEFT..PLOT_RIGHT x PLOT_TOP..PLOT_BOTTOM; below
//                it the hour labels, the strip of day counts and the axis title
#pragma once

#include <string_view>

namespace ionomonth::plot {

// The page.
inline constexpr int COLUMNS = 2;
inline constexpr double WIDTH = 1200;
inline constexpr double GAP = 16;
inline constexpr double TITLE_HEIGHT = 136;
inline constexpr double HEADING_BASELINE = 38;
inline constexpr double SUBTITLE_BASELINE = 66;
inline constexpr double LEGEND_TOP = 84;  // the legend's symbols are 12 high from here

// A panel.
inline constexpr double PANEL_WIDTH = (WIDTH - (COLUMNS + 1) * GAP) / COLUMNS;
inline constexpr double PANEL_HEIGHT = 300;
inline constexpr double PANEL_HEADING_LEFT = 14;
inline constexpr double PANEL_HEADING_BASELINE = 24;
inline constexpr double PLOT_LEFT = 72;
inline constexpr double PLOT_RIGHT = PANEL_WIDTH - 20;
inline constexpr double PLOT_TOP = 40;
inline constexpr double PLOT_BOTTOM = PANEL_HEIGHT - 66;
inline constexpr double UNIT_LABEL_X = 18;  // the unit, turned to read upwards, left of the value ticks

// Below the plotting area, as baselines from PLOT_BOTTOM: the hour labels, the day counts, the axis title.
inline constexpr double TICK_LENGTH = 5;
inline constexpr double HOUR_LABEL_BELOW = 17;
inline constexpr double COUNT_STRIP_TOP_BELOW = 23;
inline constexpr double COUNT_STRIP_HEIGHT = 14;
inline constexpr double COUNT_LABEL_BELOW = 34;
inline constexpr double AXIS_TITLE_BELOW = 54;

inline constexpr int HOUR_TICK_STEP = 3;

// The marks. A statistic at an hour whose neighbours lack it is drawn as a marker of this width (the median as its
// point): the quartiles as a box from the lower to the upper quartile, a decile as a level tick.
inline constexpr double POINT_RADIUS = 3.5;
inline constexpr double MARKER_WIDTH = 16;
inline constexpr double COUNT_CELL_WIDTH = 16;  // of an hour's cell in the strip of day counts

// Colours. One ink for every statistic, told apart by form (line, band, dashes); greys for the frame of things.
inline constexpr std::string_view INK = "#1f5fa8";
inline constexpr double BAND_OPACITY = 0.2;
inline constexpr double MARKER_OPACITY = 0.35;
inline constexpr double COUNT_OPACITY_FULL = 0.28;  // of a count cell of 31 days; fewer days are fainter
inline constexpr std::string_view BACKGROUND = "#ffffff";
inline constexpr std::string_view PANEL_BORDER = "#c8c8c8";
inline constexpr std::string_view GRID = "#e4e4e4";
inline constexpr std::string_view FRAME = "#888888";
inline constexpr std::string_view TEXT = "#000000";
inline constexpr std::string_view SUBTITLE_TEXT = "#444444";
inline constexpr std::string_view MUTED_TEXT = "#555555";
inline constexpr std::string_view FLAG_NOTE = "#a04000";

}  // namespace ionomonth::plot
