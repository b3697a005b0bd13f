// The month at a glance: the diurnal curves of the hourly statistics as one self-contained SVG picture (no scripts,
// fonts, images or style sheets from elsewhere), to open in any browser.
//
// A title names the station, the month and year, and below it the system name and the scaling and editing labels;
// a legend follows that says once what every mark means. Then one panel for each characteristic that has a median in
// any hour, in catalogue order, two to a row. A panel's x axis runs over the day, 0 to 24 h UT with ticks every 3
// hours; its y axis is in the characteristic's physical units, with round ticks and the unit. The hours 0..23 UT are
// drawn at x = 0..23 (hour 0 is the report's hour column 24). The median is a line through points; the
// interquartile range a shaded band; the deciles thin dashed lines. Each is drawn only at the hours where it was
// computed (from 1, 3 and 10 values): an hour without a median leaves a gap in the line, never a drop to zero. At an
// hour whose neighbours lack it, a statistic is a marker as wide as a point or wider: the median its point, the
// quartiles a box from the lower to the upper one, a decile a level tick. Under the hour axis a faint strip gives,
// for every hour with values, how many days the hour's statistics stand on, the cell the darker the more days. A
// panel whose statistics used a value with the "/" letter (a value whose record flag is 0) says so in its heading;
// the others do not.
//
// Structure, for whoever reads the file: each panel is a <g class="panel" data-characteristic="foF2">; in it the
// median is a <path class="median"> with one subpath per run of consecutive hours (omitted when no two neighbouring
// hours have a median) and a <circle class="median-point" data-hour="h"> per hour with a median; the band is a
// <path class="quartile-band">, the deciles <path class="upper-decile"> and <path class="lower-decile">, each with
// one subpath per run of two hours or more; a lone hour's quartiles are a <rect class="quartile-marker"
// data-hour="h">, its deciles <path class="upper-decile-marker" data-hour="h"> and "lower-decile-marker"; the day
// counts are <text class="day-count" data-hour="h"> in a <g class="day-counts">; the "/" note is a
// <text class="flag-note">. The legend is the <g class="legend">.
#pragma once

#include <string>

#include "report/plot_title.h"
#include "stats/month_statistics.h"

namespace ionomonth {

// Appends the SVG document. Texts are escaped for XML as append_xml_text does: bytes that are not UTF-8 or not
// allowed in XML, which a cut station or system name may hold, are shown as U+FFFD.
void write_month_plot(const MonthStatistics& statistics, const PlotTitle& title, std::string& svg);

}  // namespace ionomonth
