// The block above the plot's panels: the heading that names the station, month and year, the subtitle with the
// system name and the scaling and editing labels, and the legend that says once what every mark of a panel means.
#pragma once

#include <string>

#include "report/plot_title.h"
#include "report/svg_writer.h"

namespace ionomonth::plot {

// The station, month and year, "Southvale Observatory, March 1996", or what of them there is: the name without its
// blanks, no month for month 0. The document's title too.
[[nodiscard]] std::string heading_text(const PlotTitle& title);

// Draws the heading, the subtitle and the legend in the TITLE_HEIGHT at the top of the page.
void draw_title_block(SvgWriter& svg, const PlotTitle& title);

}  // namespace ionomonth::plot
