#include "report/month_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    if (command == "Z") {
      subpaths.back().closed = true;
      continue;
    }
    if (command == "M") subpaths.emplace_back();
    double x = 0;
    double y = 0;
    in >> x >> y;
    subpaths.back().points.emplace_back(x, y);
  }
  return subpaths;
}

double number_attribute(const XmlElement& element, std::string_view name) {
  const std::string* value = element.attribute(name);
  return value == nullptr ? NAN : std::stod(*value);
}

const XmlElement* only(const std::vector<const XmlElement*>& elements) {
  return elements.size() == 1 ? elements[0] : nullptr;
}

// foF2 on every hour but 06 UT; foF1 at 12 UT alone, from one day; h'F with quartiles at 05 UT alone and deciles at
// 10 UT alone, and a flagged value; nothing else.
MonthStatistics sample_statistics() {
  MonthStatistics statistics;
  for (int ut_hour = 0; ut_hour < HOURS_PER_DAY; ++ut_hour) {
    if (ut_hour == 6) continue;
    const auto median = static_cast<std::int16_t>(31 + 3 * ut_hour);  // 3.1 .. 10.0 MHz
    statistics.characteristics[1].hours[static_cast<std::size_t>(ut_hour == 0 ? 24 : ut_hour)] =
        statistics_row(12, median, static_cast<std::int16_t>(median + 4), static_cast<std::int16_t>(median - 3),
            static_cast<std::int16_t>(median + 9), static_cast<std::int16_t>(median - 8));
  }
  statistics.characteristics[2].hours[12] = statistics_row(1, 452);
  auto& hf = statistics.characteristics[11].hours;
  hf[4] = statistics_row(2, 251);
  hf[5] = statistics_row(3, 250, 260, 240);
  hf[10] = statistics_row(10, 230, 240, 220, 250, 210);
  statistics.characteristics[11].slash_free = false;
  return statistics;
}

struct Plot {
  explicit Plot(const MonthStatistics& statistics, std::string_view station = "Southvale Observatory         ") {
    write_month_plot(statistics, {station, 1996, 3, " Automatic", "Non-Edited"}, svg);
    root = parse_xml(svg, error);
  }
  std::string svg;
  std::string error;
  std::optional<XmlElement> root;
};

std::vector<std::string> texts_of(const XmlElement& element) {
  std::vector<std::string> texts;
  for (const XmlElement* text : element.named("text")) texts.push_back(text->text);
  return texts;
}

TEST(MonthPlotTest, IsAWellFormedSelfContainedSvgDocument) {
  for (const MonthStatistics& statistics : {sample_statistics(), MonthStatistics{}}) {
    const Plot plot(statistics);
    ASSERT_TRUE(plot.root.has_value()) << plot.error;
    EXPECT_EQ(plot.root->name, "svg");
    EXPECT_EQ(*plot.root->attribute("xmlns"), "http://www.w3.org/2000/svg");
    EXPECT_NE(plot.root->attribute("viewBox"), nullptr);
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
  EXPECT_EQ(line[0].points.size(), 6u);
  EXPECT_EQ(line[1].points.size(), 17u);
  // The line goes through the points and nowhere else: no vertex at 06 UT, none dropping to zero.
  std::set<std::pair<double, double>> vertices;
  for (const Subpath& subpath : line) vertices.insert(subpath.points.begin(), subpath.points.end());
  EXPECT_EQ(vertices, centres);
  for (const char* band : {"quartile-band", "upper-decile", "lower-decile"}) {
    const XmlElement* path = only(fof2.with_class(band));
    ASSERT_NE(path, nullptr) << band;
    EXPECT_EQ(subpaths_of(*path->attribute("d")).size(), 2u) << band;
  }
}

TEST(MonthPlotTest, LoneHoursArePointsBarsAndDashes) {
  const Plot plot(sample_statistics());
  ASSERT_TRUE(plot.root.has_value()) << plot.error;
  const XmlElement& fof1 = *plot.root->with_class("panel")[1];
  EXPECT_TRUE(fof1.with_class("median").empty());  // one point, no line
  EXPECT_EQ(fof1.with_class("median-point").size(), 1u);
  EXPECT_TRUE(fof1.with_class("quartile-band").empty());
  EXPECT_TRUE(fof1.with_class("upper-decile").empty());

  const XmlElement& hf = *plot.root->with_class("panel")[2];
  ASSERT_NE(only(hf.with_class("median")), nullptr);  // 04 and 05 UT are neighbours; 10 UT is a point alone
  EXPECT_EQ(subpaths_of(*only(hf.with_class("median"))->attribute("d")).size(), 1u);
  EXPECT_EQ(hf.with_class("median-point").size(), 3u);
  ASSERT_NE(only(hf.with_class("quartile-band")), nullptr);
  const std::vector<Subpath> bands = subpaths_of(*only(hf.with_class("quartile-band"))->attribute("d"));
  ASSERT_EQ(bands.size(), 2u);  // 05 UT and 10 UT
  EXPECT_TRUE(bands[0].closed);
  EXPECT_EQ(bands[0].points.size(), 4u);
  ASSERT_NE(only(hf.with_class("upper-decile")), nullptr);
  const std::vector<Subpath> dash = subpaths_of(*only(hf.with_class("upper-decile"))->attribute("d"));
  ASSERT_EQ(dash.size(), 1u);
  ASSERT_EQ(dash[0].points.size(), 2u);
  EXPECT_EQ(dash[0].points[0].second, dash[0].points[1].second);  // level
  EXPECT_LT(dash[0].points[0].first, dash[0].points[1].first);
}

TEST(MonthPlotTest, AxesHaveHoursEveryThreeAndRoundValuesWithTheUnit) {
  const Plot plot(sample_statistics());
  ASSERT_TRUE(plot.root.has_value()) << plot.error;
  const XmlElement& fof2 = *plot.root->with_class("panel")[0];
  const std::vector<std::string> texts = texts_of(fof2);
  for (const char* hour : {"0", "3", "6", "9", "12", "15", "18", "21", "24"}) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), hour), texts.end()) << hour;
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "MHz"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "foF2 (MHz)"), texts.end());
  // The value ticks: evenly spaced by 1, 2 or 5 times a power of ten, covering 2.3 .. 10.9 MHz.
  std::vector<double> ticks;
  for (const XmlElement* text : fof2.named("text")) {
    if (text->attribute("text-anchor") != nullptr && *text->attribute("text-anchor") == "end" &&
        text->text.find_first_not_of("0123456789.-") == std::string::npos) {
      ticks.push_back(std::stod(text->text));
    }
  }
  ASSERT_GE(ticks.size(), 3u);
  const double step = ticks[1] - ticks[0];
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], step, 1e-9) << i;
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9) << step;
  EXPECT_LE(ticks.front(), 2.3);
  EXPECT_GE(ticks.back(), 10.9);
  EXPECT_LE(ticks.size(), 12u);
}

TEST(MonthPlotTest, TitleNamesStationMonthAndLabels) {
  const Plot plot(sample_statistics());
  ASSERT_TRUE(plot.root.has_value()) << plot.error;
  const std::vector<std::string> texts = texts_of(*plot.root);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Southvale Observatory, March 1996");
  EXPECT_NE(texts[1].find("Scaling: Automatic"), std::string::npos) << texts[1];
  EXPECT_NE(texts[1].find("Editing: Non-Edited"), std::string::npos) << texts[1];
  ASSERT_FALSE(plot.root->children.empty());
  EXPECT_EQ(plot.root->children[0].name, "title");  // what a browser shows as the document's name
  EXPECT_EQ(plot.root->children[0].text, "Southvale Observatory, March 1996");
  const std::vector<std::string> hf = texts_of(*plot.root->with_class("panel")[2]);
  EXPECT_NE(std::find(hf.begin(), hf.end(), "includes values marked /"), hf.end());
  const std::vector<std::string> fof2 = texts_of(*plot.root->with_class("panel")[0]);
  EXPECT_EQ(std::find(fof2.begin(), fof2.end(), "includes values marked /"), fof2.end());
}

TEST(MonthPlotTest, StationNamesAreEscapedAndCutCharactersReplaced) {
  // A name cut to thirty bytes in the middle of a UTF-8 sequence, with XML's special characters and a control.
  const std::string station = "Kew & \"Co\" <1> 'x'\x01 S\xC3\xA3o \xC3";
  const Plot plot(sample_statistics(), station + std::string(30 - station.size(), ' '));
  ASSERT_TRUE(plot.root.has_value()) << plot.error;
  EXPECT_EQ(texts_of(*plot.root)[0], "Kew & \"Co\" <1> 'x'\xEF\xBF\xBD S\xC3\xA3o \xEF\xBF\xBD, March 1996");
}

}  // namespace
}  // namespace ionomonth
