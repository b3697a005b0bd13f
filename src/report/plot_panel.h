// One panel of the plot: the diurnal curves of one characteristic's hourly statistics, with its heading, the hour and
// value axes, the strip of day counts and the frame of the plotting area, at its place on the page.
#pragma once

#include <string_view>

#include "report/svg_writer.h"
#include "stats/hourly_statistics.h"
#include "store/catalogue.h"

namespace ionomonth::plot {

// The note in the heading of a panel whose statistics used a value with the "/" letter; the legend repeats it.
inline constexpr std::string_view FLAG_NOTE_TEXT = "includes values marked /";

// Draws the panel of `characteristic`, whose hourly `statistics` have a median at some hour (has_median), with its
// top left corner at left, top of the page.
void draw_panel(SvgWriter& svg, const Characteristic& characteristic, const HourlyStatistics& statistics, double left,
                double top);

}  // namespace ionomonth::plot
