/*
 * Lays out the SVG page: it selects the characteristics to plot, derives the page height from
 * their number, then writes the root element, background, title block and panels in that order.
 * The selection is made once and drives both the height and the panel loop, so the two cannot
 * disagree. Elements go to the output as they are reached, and each one opened here is closed
 * here.
 */
#include "report/month_plot.h"

#include <algorithm>
#include <vector>

#include "report/plot_layout.h"
#include "report/plot_panel.h"
#include "report/plot_series.h"
#include "report/plot_title_block.h"
#include "report/svg_writer.h"

namespace ionomonth {
namespace {

// The characteristics that have a panel, in catalogue order.
std::vector<int> plotted_characteristics(const MonthStatistics& statistics) {
  std::vector<int> plotted;
  for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) {
    if (plot::has_median(statistics.characteristics[k])) plotted.push_back(k);
  }
  return plotted;
}

// The page's height: the title block and the rows of panels, or a quarter of a row for the line that says there are
// none.
double page_height(std::size_t panels) {
  // Rounds up to whole rows: with two columns, 5 panels give (5 + 1) / 2 = 3 rows, and no panels
  // give 0.
  const auto rows = static_cast<double>((panels + plot::COLUMNS - 1) / plot::COLUMNS);
  return plot::TITLE_HEIGHT + std::max(rows, 0.25) * (plot::PANEL_HEIGHT + plot::GAP);
}

}  // namespace

void write_month_plot(const MonthStatistics& statistics, const PlotTitle& title, std::string& out) {
  using namespace plot;
  // Needed before anything is written, because the height stands in the root element's attributes.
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
  // Comes before all other shapes because SVG paints in document order and a later rectangle would
  // cover them.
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
    // Panels fill a row from left to right before the next row starts: with two columns, index 3
    // lands in the second column of the second row.
    const double left = GAP + static_cast<double>(i % COLUMNS) * (PANEL_WIDTH + GAP);
    const double top = TITLE_HEIGHT + static_cast<double>(i / COLUMNS) * (PANEL_HEIGHT + GAP);
    const int k = plotted[i];
    draw_panel(svg, CHARACTERISTIC_CATALOGUE[k], statistics.characteristics[k], left, top);
  }
  // Closes the root element, which has stayed open around everything drawn above.
  svg.close().new_line();
}

}  // namespace ionomonth
