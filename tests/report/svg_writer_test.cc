/*
 * Checks the text the SVG helpers produce, down to blanks and line breaks. Numbers carry their own
 * format, path data grows command by command, and the writer appends elements to a string the
 * caller owns, with close() ending the innermost open one. Two of the outputs are also parsed, to
 * show that they are well-formed XML.
 */
#include "report/svg_writer.h"

#include <gtest/gtest.h>

#include "report/xml_text.h"
#include "support/xml_document.h"

namespace ionomonth {
namespace {

std::string written(const SvgNumber& number) {
  std::string out;
  number.append_to(out);
  return out;
}

// A double gets one decimal, an integer none, and a pair names its own count: 0.28 * 15 / 31 is
// 0.13548..., which three decimals make 0.135.
TEST(SvgWriterTest, NumbersAreWrittenAsTheirKindSays) {
  const struct {
    SvgNumber number;
    const char* expected;
  } CASES[] = {
      {72.0, "72.0"},   {3.5, "3.5"},       {18.04, "18.0"},
      {18.06, "18.1"},  {-12.26, "-12.3"},  {6, "6"},
      {-90, "-90"},     {{0.2, 2}, "0.20"}, {{0.28 * 15 / 31, 3}, "0.135"},
      {{4.52, 0}, "5"}, {{12.0, 0}, "12"},
  };
  for (const auto& c : CASES) EXPECT_EQ(written(c.number), c.expected) << c.expected;
  EXPECT_EQ(svg_numbers({0, 0, 1200.0, 768.5}), "0 0 1200.0 768.5");
  EXPECT_EQ(svg_numbers({-90, 18.0, 137.0}), "-90 18.0 137.0");
  EXPECT_EQ(svg_numbers({}), "");
  EXPECT_EQ(svg_translate(16.0, 0), "translate(16.0 0)");
}

TEST(SvgWriterTest, PathDataHasItsCommandsOneBlankApart) {
  PathData d;
  EXPECT_TRUE(d.empty());
  d.move_to(0, 6).line_to(28.0, 6.04).line_to(30.0, 1.0).close_subpath().move_to(1.24, 2.0);
  EXPECT_FALSE(d.empty());
  EXPECT_EQ(d.text(), "M0 6 L28.0 6.0 L30.0 1.0 Z M1.2 2.0");
}

TEST(SvgWriterTest, AnElementIsEmptyOrClosedByItsEndTag) {
  // The writer must keep what the string already holds; the x is cut off again before parsing.
  std::string out = "x";
  SvgWriter svg(out);
  svg.declaration();
  svg.open("svg").attribute("width", 1200.0).attribute("height", 768).new_line();
  svg.open("line").attribute("x1", 72.0).attribute("stroke", "#e4e4e4").close();
  // Even an empty text counts as content, so the title gets an end tag, unlike the line element
  // above.
  svg.open("title").text("").close().new_line();
  svg.open("circle").attribute("r", 3.5).attribute("fill-opacity", SvgNumber(0.35, 2));
  svg.open("title").text("3 UT").close();
  svg.close().new_line();
  // Nothing is put between two numbers in a row, so 4.5 and 15 read 4.515.
  svg.open("text").attribute("d", PathData().move_to(1.0, 2.0)).number(SvgNumber(4.5, 1)).number(15).close();
  svg.close().new_line();
  EXPECT_EQ(out,
            "x<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg width=\"1200.0\" height=\"768\">\n"
            "<line x1=\"72.0\" stroke=\"#e4e4e4\"/><title></title>\n"
            "<circle r=\"3.5\" fill-opacity=\"0.35\"><title>3 UT</title></circle>\n"
            "<text d=\"M1.0 2.0\">4.515</text></svg>\n");
  std::string error;
  EXPECT_TRUE(parse_xml(out.substr(1), error).has_value()) << error;
}

TEST(SvgWriterTest, TextsAndAttributeValuesAreEscapedAndOwnWordsKeptAsTheyAre) {
  // The control byte and the cut two-byte character at the end cannot stand in XML, and each
  // becomes one replacement character.
  const std::string cut_name = "Kew & \"Co\" <1> 'x'\x01 \xC3";
  std::string escaped;
  append_xml_text(escaped, cut_name);
  std::string out;
  SvgWriter svg(out);
  // words() does not escape, which is valid here because quotes and apostrophes may stand in
  // element content.
  svg.open("text").attribute("data-name", cut_name).text(cut_name).words(" the hour's \"days\"").close();
  EXPECT_EQ(out, "<text data-name=\"" + escaped + "\">" + escaped + " the hour's \"days\"</text>");
  std::string error;
  const std::optional<XmlElement> root = parse_xml(out, error);
  ASSERT_TRUE(root.has_value()) << error;
  const std::string shown =
      "Kew & \"Co\" <1> 'x'" + std::string(REPLACEMENT_CHARACTER) + " " + std::string(REPLACEMENT_CHARACTER);
  EXPECT_EQ(*root->attribute("data-name"), shown);
  EXPECT_EQ(root->text, shown + " the hour's \"days\"");
}

}  // namespace
}  // namespace ionomonth
