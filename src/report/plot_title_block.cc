#include "report/plot_title_block.h"

#include <string_view>

#include "fields/blanks.h"
#include "report/plot_layout.h"
#include "report/plot_panel.h"
#include "report/plot_series.h"
#include "stats/hourly_statistics.h"
#include "store/calendar.h"
#include "store/month_store.h"

namespace ionomonth::plot {
namespace {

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
  svg.open("path").attribute("d", PathData().move_to(0, SYMBOL_MIDDLE).line_to(SYMBOL_WIDTH, SYMBOL_MIDDLE));
  paint_median_line(svg);
  svg.close();
  svg.open("circle").attribute("cx", SYMBOL_WIDTH / 2).attribute("cy", SYMBOL_MIDDLE);
  paint_median_point(svg);
  svg.close();
  draw_words(svg, 0, 0, "median, " + from_days(MEDIAN_MINIMUM_COUNT));
}

// The quartiles: a piece of the band.
void draw_quartile_key(SvgWriter& svg) {
  svg.open("rect")
      .attribute("x", cell_x(1, 0))
      .attribute("y", 0)
      .attribute("width", SYMBOL_WIDTH)
      .attribute("height", SYMBOL_HEIGHT);
  paint_quartile_band(svg);
  svg.close();
  draw_words(svg, 0, 1, "quartiles, " + from_days(QUARTILE_MINIMUM_COUNT));
}

// The deciles: a dashed line.
void draw_decile_key(SvgWriter& svg) {
  svg.open("path").attribute(
      "d", PathData().move_to(cell_x(2, 0), SYMBOL_MIDDLE).line_to(cell_x(2, SYMBOL_WIDTH), SYMBOL_MIDDLE));
  paint_decile_line(svg);
  svg.close();
  draw_words(svg, 0, 2, "deciles, " + from_days(DECILE_MINIMUM_COUNT));
}

// The markers at an hour alone: a quartile box, square, and a decile's level tick beside it.
void draw_marker_key(SvgWriter& svg) {
  svg.open("rect")
      .attribute("x", cell_x(3, 0))
      .attribute("y", 0)
      .attribute("width", SYMBOL_HEIGHT)
      .attribute("height", SYMBOL_HEIGHT);
  paint_quartile_marker(svg);
  svg.close();
  svg.open("path").attribute(
      "d",
      PathData().move_to(cell_x(3, SYMBOL_HEIGHT + 4), SYMBOL_MIDDLE).line_to(cell_x(3, SYMBOL_WIDTH), SYMBOL_MIDDLE));
  paint_decile_marker(svg);
  svg.close();
  draw_words(svg, 0, 3, "at an hour alone: quartiles, deciles");
}

// The day counts: a cell of half the darkest, centred in the symbol, with the count of about half a month.
void draw_day_count_key(SvgWriter& svg) {
  draw_count_cell(svg, cell_x(0, SYMBOL_WIDTH / 2), ROW_HEIGHT, COUNT_OPACITY_FULL / 2);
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
  svg.open("g").attribute("class", "legend").attribute("transform", svg_translate(GAP, LEGEND_TOP)).new_line();
  draw_median_key(svg);
  draw_quartile_key(svg);
  draw_decile_key(svg);
  draw_marker_key(svg);
  draw_day_count_key(svg);
  draw_flag_key(svg);
  svg.close().new_line();
}

}  // namespace

std::string heading_text(const PlotTitle& title) {
  std::string text(trim_blanks(title.station_name));
  if (const std::string_view month = month_name(title.month); !month.empty()) {
    if (!text.empty()) text += ", ";
    text += std::string(month) + " " + std::to_string(title.year);
  }
  return text;
}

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

}  // namespace ionomonth::plot
