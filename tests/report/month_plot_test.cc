/*
 * Renders month statistics with write_month_plot, parses the SVG back into elements and checks the
 * panels, lines, markers, counts, ticks and texts in it. The tests share sample_statistics, whose
 * gaps and lone hours lead to the different ways of drawing a statistic, and Plot, which renders
 * and parses in its constructor. Elements are looked up by class and matched to hours by their
 * data-hour attribute. Positions are mostly compared with one another, such as a count with the
 * point above it, so that the checks do not hang on the panel's size. A test must assert that the
 * root exists before it uses it.
 */
#include "report/month_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "support/statistics_rows.h"
#include "support/xml_document.h"

namespace ionomonth {
namespace {

// One subpath of path data: its points, and whether it was closed.
struct Subpath {
  std::vector<std::pair<double, double>> points;
  bool closed = false;
};

// Reads path data made of M, L and Z commands with absolute coordinates.
std::vector<Subpath> subpaths_of(const std::string& d) {
  std::vector<Subpath> subpaths;
  // Letters are set apart and commas turned into blanks so that stream extraction can split the
  // data: "M1,2L3,4Z" becomes the tokens M 1 2 L 3 4 Z.
  std::string spaced;
  for (const char c : d) {
    if (c == 'M' || c == 'L' || c == 'Z') {
      spaced += ' ';
      spaced += c;
      spaced += ' ';
    } else {
      spaced += c == ',' ? ' ' : c;
    }
  }
  std::istringstream in(spaced);
  for (std::string command; in >> command;) {
    // Z has no coordinates, so it must be dealt with before the pair is read.
    if (command == "Z") {
      subpaths.back().closed = true;
      continue;
    }
    // Only M starts a subpath, so the data must begin with one: L and Z work on the last subpath
    // and need it to exist.
    if (command == "M") subpaths.emplace_back();
    double x = 0;
    double y = 0;
    in >> x >> y;
    subpaths.back().points.emplace_back(x, y);
  }
  return subpaths;
}

// A missing attribute gives NaN, which fails every near, greater or at-least comparison, so a test
// cannot pass on an attribute that is not there.
double number_attribute(const XmlElement& element, std::string_view name) {
  const std::string* value = element.attribute(name);
  return value == nullptr ? NAN : std::stod(*value);
}

// None and several both give a null pointer, so one check for null asserts that the element exists
// and that it is the only one.
const XmlElement* only(const std::vector<const XmlElement*>& elements) {
  return elements.size() == 1 ? elements[0] : nullptr;
}

// foF2 on every hour but 06 UT; foF1 at 12 UT alone, from one day; h'F with quartiles at 05 UT alone and deciles at
// 10 UT alone, and a flagged value; nothing else.
MonthStatistics sample_statistics() {
  MonthStatistics statistics;
  for (int ut_hour = 0; ut_hour < HOURS_PER_DAY; ++ut_hour) {
    if (ut_hour == 6) continue;
    // The medians run from 31 to 100 in tenths. With the lowest decile 8 below the first and the
    // highest 9 above the last, the values span 23 to 109, the 2.3 to 10.9 MHz that the axis test
    // expects to be covered.
    const auto median = static_cast<std::int16_t>(31 + 3 * ut_hour);  // 3.1 .. 10.0 MHz
    // Hours are stored from 1 to 24, so 00 UT goes to 24; the plot is expected to show it as hour
    // 0. The arguments are the days, the median, the upper and lower quartile, then the upper and
    // lower decile.
    statistics.characteristics[1].hours[ut_hour == 0 ? 24 : ut_hour] =
        statistics_row(12, median, static_cast<std::int16_t>(median + 4), static_cast<std::int16_t>(median - 3),
                       static_cast<std::int16_t>(median + 9), static_cast<std::int16_t>(median - 8));
  }
  // Stored in hundredths, unlike foF2: 452 is 4.52 MHz.
  statistics.characteristics[2].hours[12] = statistics_row(1, 452);
  auto& hf = statistics.characteristics[11].hours;
  // Two days give a median but no quartiles. This hour is there to be the neighbour that lets 05
  // UT join a median line while its quartiles stay alone.
  hf[4] = statistics_row(2, 251);
  hf[5] = statistics_row(3, 250, 260, 240);
  hf[10] = statistics_row(10, 230, 240, 220, 250, 210);
  statistics.characteristics[11].slash_free = false;
  return statistics;
}

// A month rendered and parsed. When the text is not well-formed, root stays empty and error has
// the reason, which the tests print. The default names are padded with blanks to thirty
// characters.
struct Plot {
  explicit Plot(const MonthStatistics& statistics, std::string_view station = "Southvale Observatory         ",
                std::string_view system = "Digital Sounder 4D            ") {
    write_month_plot(statistics, {station, 1996, 3, " Automatic", "Non-Edited", system}, svg);
    root = parse_xml(svg, error);
  }
  std::string svg;
  std::string error;
  std::optional<XmlElement> root;
};

// Applied to the root, the first text is the heading and the second the line of labels, which the
// tests reach by index.
std::vector<std::string> texts_of(const XmlElement& element) {
  std::vector<std::string> texts;
  for (const XmlElement* text : element.named("text")) texts.push_back(text->text);
  return texts;
}

TEST(MonthPlotTest, IsAWellFormedSelfContainedSvgDocument) {
  // A month without any statistics must still give a complete document.
  for (const MonthStatistics& statistics : {sample_statistics(), MonthStatistics{}}) {
    const Plot plot(statistics);
    ASSERT_TRUE(plot.root.has_value()) << plot.error;
    EXPECT_EQ(plot.root->name, "svg");
    EXPECT_EQ(*plot.root->attribute("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_NE(plot.root->attribute("viewBox"), nullptr);
    // The search goes over the raw output, so it finds these words in element names, attributes
    // and text alike.
    for (const char* outside : {"href", "url(", "<script", "<style", "<image", "@import"}) {
      EXPECT_EQ(plot.svg.find(outside), std::string::npos) << outside;
    }
  }
}

TEST(MonthPlotTest, OnePanelPerCharacteristicWithAMedian) {
  const Plot plot(sample_statistics());
  ASSERT_TRUE(plot.root.has_value()) << plot.error;
  std::vector<std::string> shown;
  for (const XmlElement* panel : plot.root->with_class("panel")) {
    shown.push_back(*panel->attribute("data-characteristic"));
  }
  // These are characteristics 1, 2 and 11, in the order of their index; those without a median at
  // any hour get no panel.
  EXPECT_EQ(shown, (std::vector<std::string>{"foF2", "foF1", "h'F"}));

  const Plot empty(MonthStatistics{});
  ASSERT_TRUE(empty.root.has_value()) << empty.error;
  EXPECT_TRUE(empty.root->with_class("panel").empty());
}

TEST(MonthPlotTest, AnHourWithoutAMedianIsAGapInTheLine) {
  const Plot plot(sample_statistics());
  ASSERT_TRUE(plot.root.has_value()) << plot.error;
  const XmlElement& fof2 = *plot.root->with_class("panel")[0];
  std::set<int> hours;
  std::set<std::pair<double, double>> centres;
  // The centres are kept along with the hours, to be compared with the vertices of the line
  // further down.
  for (const XmlElement* point : fof2.with_class("median-point")) {
    hours.insert(std::stoi(*point->attribute("data-hour")));
    centres.emplace(number_attribute(*point, "cx"), number_attribute(*point, "cy"));
  }
  std::set<int> expected_hours;
  for (int h = 0; h < 24; ++h) {
    if (h != 6) expected_hours.insert(h);
  }
  EXPECT_EQ(hours, expected_hours);
  const XmlElement* median = only(fof2.with_class("median"));
  ASSERT_NE(median, nullptr);
  const std::vector<Subpath> line = subpaths_of(*median->attribute("d"));
  ASSERT_EQ(line.size(), 2u);  // 00..05 UT and 07..23 UT
  // The 23 hours with a median split into 6 before the gap and 17 after it.
  EXPECT_EQ(line[0].points.size(), 6u);
  EXPECT_EQ(line[1].points.size(), 17u);
  // The line goes through the points and nowhere else: no vertex at 06 UT, none dropping to zero.
  std::set<std::pair<double, double>> vertices;
  for (const Subpath& subpath : line) vertices.insert(subpath.points.begin(), subpath.points.end());
  // Exact equality is meant here: it holds only if the line and the points are written with the
  // same rounding.
  EXPECT_EQ(vertices, centres);
  for (const char* band : {"quartile-band", "upper-decile", "lower-decile"}) {
    const XmlElement* path = only(fof2.with_class(band));
    ASSERT_NE(path, nullptr) << band;
    // The quartiles and deciles lack 06 UT too, so each of their paths has to break there as well.
    EXPECT_EQ(subpaths_of(*path->attribute("d")).size(), 2u) << band;
  }
}

TEST(MonthPlotTest, AStatisticAtAnHourAloneIsAMarkerAtLeastAsWideAsAPoint) {
  const Plot plot(sample_statistics());
  ASSERT_TRUE(plot.root.has_value()) << plot.error;
  const XmlElement& fof1 = *plot.root->with_class("panel")[1];
  EXPECT_TRUE(fof1.with_class("median").empty());  // one point, no line
  EXPECT_EQ(fof1.with_class("median-point").size(), 1u);
  EXPECT_TRUE(fof1.with_class("quartile-band").empty());
  EXPECT_TRUE(fof1.with_class("quartile-marker").empty());
  EXPECT_TRUE(fof1.with_class("upper-decile").empty());

  const XmlElement& hf = *plot.root->with_class("panel")[2];
  // The diameter of a median point is the least width a marker may have, so that the point does
  // not hide it.
  const double point_width = 2 * number_attribute(*hf.with_class("median-point")[0], "r");
  ASSERT_NE(only(hf.with_class("median")), nullptr);  // 04 and 05 UT are neighbours; 10 UT is a point alone
  EXPECT_EQ(subpaths_of(*only(hf.with_class("median"))->attribute("d")).size(), 1u);
  // The points at 04, 05 and 10 UT. A point is drawn whether or not a line passes through it.
  EXPECT_EQ(hf.with_class("median-point").size(), 3u);

  // Quartiles at 05 and 10 UT, neighbours of no other: two boxes, no band.
  EXPECT_TRUE(hf.with_class("quartile-band").empty());
  const std::vector<const XmlElement*> boxes = hf.with_class("quartile-marker");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(*boxes[0]->attribute("data-hour"), "5");
  EXPECT_EQ(*boxes[1]->attribute("data-hour"), "10");
  // The second point is the one at 05 UT, as the points come in the order of the hours.
  const XmlElement& point_at_5 = *hf.with_class("median-point")[1];
  for (const XmlElement* box : boxes) {
    EXPECT_GE(number_attribute(*box, "width"), point_width);
    EXPECT_GT(number_attribute(*box, "height"), 0.0);
    EXPECT_NE(box->attribute("stroke"), nullptr);  // a box of no height still shows
  }
  // Centred on the hour, from the upper quartile (260, higher up) to the lower one (240) around the median (250).
  const double box_top = number_attribute(*boxes[0], "y");
  // SVG's y grows downwards, so the top has the smaller y and the height is added to reach the
  // bottom.
  const double box_bottom = box_top + number_attribute(*boxes[0], "height");
  EXPECT_NEAR(number_attribute(*boxes[0], "x") + number_attribute(*boxes[0], "width") / 2,
              number_attribute(point_at_5, "cx"), 0.1);
  // The quartiles lie 10 km on either side of the median, so on an even scale the middle of the
  // box meets the point. The tolerance leaves room for rounded coordinates.
  EXPECT_NEAR((box_top + box_bottom) / 2, number_attribute(point_at_5, "cy"), 0.1);

  // Deciles at 10 UT alone: a level tick each, no dashed line.
  for (const char* decile : {"upper-decile", "lower-decile"}) {
    EXPECT_TRUE(hf.with_class(decile).empty()) << decile;
    // A lone decile has the class of its line with "-marker" added, which keeps the two kinds
    // apart in a search.
    const XmlElement* tick = only(hf.with_class(std::string(decile) + "-marker"));
    ASSERT_NE(tick, nullptr) << decile;
    EXPECT_EQ(*tick->attribute("data-hour"), "10");
    const std::vector<Subpath> line = subpaths_of(*tick->attribute("d"));
    ASSERT_EQ(line.size(), 1u);
    ASSERT_EQ(line[0].points.size(), 2u);
    EXPECT_EQ(line[0].points[0].second, line[0].points[1].second);  // level
    // This also fixes the direction: the tick must run from left to right for the difference to be
    // positive.
    EXPECT_GE(line[0].points[1].first - line[0].points[0].first, point_width) << decile;
  }
  const XmlElement& fof2 = *plot.root->with_class("panel")[0];  // every hour's neighbour has them: no marker
  EXPECT_TRUE(fof2.with_class("quartile-marker").empty());
  EXPECT_TRUE(fof2.with_class("upper-decile-marker").empty());
}

TEST(MonthPlotTest, EachHourWithValuesShowsItsDaysUnderTheAxis) {
  const Plot plot(sample_statistics());
  ASSERT_TRUE(plot.root.has_value()) << plot.error;
  const std::vector<const XmlElement*> panels = plot.root->with_class("panel");
  ASSERT_EQ(panels.size(), 3u);
  // Hour and days of every count shown, panel by panel, as the sample's statistics have them.
  std::map<int, std::string> fof2;
  for (int h = 0; h < 24; ++h) {
    if (h != 6) fof2[h] = "12";
  }
  // In the order of the panels: foF2, foF1, h'F.
  const std::map<int, std::string> expected[] = {fof2, {{12, "1"}}, {{4, "2"}, {5, "3"}, {10, "10"}}};
  for (std::size_t p = 0; p < panels.size(); ++p) {
    const XmlElement* frame = nullptr;
    // The panel's frame is known by its fill of "none", and its bottom edge is the hour axis.
    for (const XmlElement* rect : panels[p]->named("rect")) {
      if (rect->attribute("fill") != nullptr && *rect->attribute("fill") == "none") frame = rect;
    }
    ASSERT_NE(frame, nullptr);
    const double axis_y = number_attribute(*frame, "y") + number_attribute(*frame, "height");
    // Positions of the points by hour. An hour missing here would read as 0 below, so a count
    // without a point is compared with 0.
    std::map<int, double> point_x;
    for (const XmlElement* point : panels[p]->with_class("median-point")) {
      point_x[std::stoi(*point->attribute("data-hour"))] = number_attribute(*point, "cx");
    }
    std::map<int, std::string> shown;
    for (const XmlElement* count : panels[p]->with_class("day-count")) {
      const int hour = std::stoi(*count->attribute("data-hour"));
      shown[hour] = count->text;
      EXPECT_NEAR(number_attribute(*count, "x"), point_x[hour], 0.1) << p << " " << hour;  // under its point
      EXPECT_GT(number_attribute(*count, "y"), axis_y + 12) << p << " " << hour;           // below the hour labels
    }
    // Comparing the whole maps also catches a count that is missing or that stands at an hour
    // without values.
    EXPECT_EQ(shown, expected[p]) << p;
  }
}

TEST(MonthPlotTest, TheSlashNoteOnlyWhereAFlaggedValueWasUsedAndTheLegendSaysOnceWhatItMeans) {
  // Run with and without a flagged value: the note in the panel comes and goes, while the legend's
  // explanation must be there both times.
  for (const bool hf_flagged : {true, false}) {
    MonthStatistics statistics = sample_statistics();
    statistics.characteristics[11].slash_free = !hf_flagged;
    const Plot plot(statistics);
    ASSERT_TRUE(plot.root.has_value()) << plot.error;
    std::vector<std::string> noted;
    for (const XmlElement* panel : plot.root->with_class("panel")) {
      // Only notes inside panels are gathered, so the same words in the legend do not count.
      for (const XmlElement* note : panel->with_class("flag-note")) {
        EXPECT_EQ(note->text, "includes values marked /");
        noted.push_back(*panel->attribute("data-characteristic"));
      }
    }
    EXPECT_EQ(noted, hf_flagged ? std::vector<std::string>{"h'F"} : std::vector<std::string>{});
    const XmlElement* legend = only(plot.root->with_class("legend"));
    ASSERT_NE(legend, nullptr);
    const XmlElement* meaning = only(legend->with_class("flag-meaning"));
    ASSERT_NE(meaning, nullptr);
    // The legend repeats the note's exact wording in a tspan, and the explanation follows in the
    // text around it.
    ASSERT_EQ(meaning->named("tspan").size(), 1u);
    EXPECT_EQ(meaning->named("tspan")[0]->text, "includes values marked /");
    EXPECT_NE(meaning->text.find("record flag is 0"), std::string::npos) << meaning->text;
    const std::size_t first = plot.svg.find("record flag");
    EXPECT_NE(first, std::string::npos);
    // Searching again from one character past the first find shows that there is no second one.
    EXPECT_EQ(plot.svg.find("record flag", first + 1), std::string::npos);  // said once
  }
}

TEST(MonthPlotTest, TheLegendAndEachPointSayHowManyDaysAStatisticIsMadeFrom) {
  const Plot plot(sample_statistics());
  ASSERT_TRUE(plot.root.has_value()) << plot.error;
  const XmlElement* legend = only(plot.root->with_class("legend"));
  ASSERT_NE(legend, nullptr);
  const std::vector<std::string> words = texts_of(*legend);
  for (const char* expected : {"median, from 1 day", "quartiles, from 3 days", "deciles, from 10 days"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), expected), words.end()) << expected;
  }
  // A title that was not found reads as an empty string below and fails the comparison.
  std::map<std::string, std::string> titles;  // of the points at 03 and 12 UT, by characteristic and hour
  for (const XmlElement* panel : plot.root->with_class("panel")) {
    for (const XmlElement* point : panel->with_class("median-point")) {
      if (*point->attribute("data-hour") == "3" || *point->attribute("data-hour") == "12") {
        titles[*panel->attribute("data-characteristic") + " " + *point->attribute("data-hour")] =
            point->named("title")[0]->text;
      }
    }
  }
  // The stored median at 03 UT is 31 + 3 * 3 = 40 tenths, shown as 4.0. foF1 is stored in
  // hundredths and keeps two decimals, and its single day is written "1 day".
  EXPECT_EQ(titles["foF2 3"], "3 UT: median 4.0 MHz from 12 days");
  EXPECT_EQ(titles["foF1 12"], "12 UT: median 4.52 MHz from 1 day");
}

TEST(MonthPlotTest, AxesHaveHoursEveryThreeAndRoundValuesWithTheUnit) {
  const Plot plot(sample_statistics());
  ASSERT_TRUE(plot.root.has_value()) << plot.error;
  const XmlElement& fof2 = *plot.root->with_class("panel")[0];
  const std::vector<std::string> texts = texts_of(fof2);
  // 6 has its label although no value is there, and 24 closes the axis although the last value is
  // at 23 UT.
  for (const char* hour : {"0", "3", "6", "9", "12", "15", "18", "21", "24"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), hour), texts.end()) << hour;
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "MHz"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "foF2 (MHz)"), texts.end());
  // The value ticks: evenly spaced by 1, 2 or 5 times a power of ten, covering 2.3 .. 10.9 MHz.
  std::vector<double> ticks;
  // A value tick is a text that is anchored at its end and made of digits, a point or a sign only;
  // this passes over the unit and the title.
  for (const XmlElement* text : fof2.named("text")) {
    if (text->attribute("text-anchor") != nullptr && *text->attribute("text-anchor") == "end" &&
        text->text.find_first_not_of("0123456789.-") == std::string::npos) {
      ticks.push_back(std::stod(text->text));
    }
  }
  ASSERT_GE(ticks.size(), 3u);
  const double step = ticks[1] - ticks[0];
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], step, 1e-9) << i;
  // Divides the step by its power of ten: a step of 2 gives 2, and 0.5 gives 5. The small addition
  // keeps a step such as 0.1, whose logarithm may come out just under -1, from being floored to -2
  // and giving 10.
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9) << step;
  EXPECT_LE(ticks.front(), 2.3);
  EXPECT_GE(ticks.back(), 10.9);
  // An upper bound, so that the labels do not crowd the axis.
  EXPECT_LE(ticks.size(), 12u);
}

TEST(MonthPlotTest, TitleNamesStationMonthAndLabels) {
  const Plot plot(sample_statistics());
  ASSERT_TRUE(plot.root.has_value()) << plot.error;
  const std::vector<std::string> texts = texts_of(*plot.root);
  ASSERT_GE(texts.size(), 2u);
  // The padding is gone before the comma, and month 3 is spelled out.
  EXPECT_EQ(texts[0], "Southvale Observatory, March 1996");
  // A find at 0 means that the line starts with this text. The two escaped bytes are a middle dot
  // in UTF-8.
  EXPECT_EQ(texts[1].find("System: Digital Sounder 4D  \xC2\xB7  "), 0u) << texts[1];
  EXPECT_NE(texts[1].find("Scaling: Automatic"), std::string::npos) << texts[1];
  EXPECT_NE(texts[1].find("Editing: Non-Edited"), std::string::npos) << texts[1];
  ASSERT_FALSE(plot.root->children.empty());
  EXPECT_EQ(plot.root->children[0].name, "title");  // what a browser shows as the document's name
  EXPECT_EQ(plot.root->children[0].text, "Southvale Observatory, March 1996");

  // A system name of thirty blanks counts as no name.
  const Plot nameless(sample_statistics(), "Southvale Observatory", std::string(30, ' '));
  ASSERT_TRUE(nameless.root.has_value()) << nameless.error;
  EXPECT_EQ(texts_of(*nameless.root)[1].find("Scaling: Automatic"), 0u);  // no "System:" without a name
}

TEST(MonthPlotTest, StationAndSystemNamesAreEscapedAndCutCharactersReplaced) {
  // Names that are not UTF-8, which are cut to thirty bytes wherever they end, with XML's special characters and a
  // control.
  const std::string station = "Kew & \"Co\" <1> 'x'\x01 S\xC3\xA3o \xC3";
  // Ends in the first two bytes of a three-byte character, for which a single replacement
  // character is expected.
  const std::string system = "Sounder <4> \xE2\x82";
  // Blanks fill each name to thirty bytes. The names must not be longer, as the subtraction is
  // unsigned.
  const Plot plot(sample_statistics(), station + std::string(30 - station.size(), ' '),
                  system + std::string(30 - system.size(), ' '));
  ASSERT_TRUE(plot.root.has_value()) << plot.error;
  // The parser has undone the escapes, so the special characters read as they were given. The
  // control character, which XML 1.0 does not allow, and the cut byte each become U+FFFD, while
  // the complete two-byte letter stays.
  EXPECT_EQ(texts_of(*plot.root)[0], "Kew & \"Co\" <1> 'x'\xEF\xBF\xBD S\xC3\xA3o \xEF\xBF\xBD, March 1996");
  EXPECT_EQ(texts_of(*plot.root)[1].find("System: Sounder <4> \xEF\xBF\xBD  "), 0u) << texts_of(*plot.root)[1];
}

}  // namespace
}  // namespace ionomonth
