// Writes SVG elements into a caller-owned string, so that the plot's drawing says what it draws and this file alone
// says how it is written: how attributes are quoted, how numbers are laid out, and that every text, in content or in
// an attribute, is escaped for XML as append_xml_text does.
//
// The writer adds nothing of its own between elements: a line break is written where new_line() asks for one.
//
//   SvgWriter svg(out);
//   svg.open("text").attribute("x", 16.0).attribute("y", 38).text("Kew & Co").close().new_line();
//   svg.open("line").attribute("x1", 72.0).close();
//
// appends `<text x="16.0" y="38">Kew &amp; Co</text>` and a line feed, then `<line x1="72.0"/>`.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ionomonth {

// A number as the picture writes it, rounded as printf's "%.*f" rounds: a double, a coordinate or a length, to a
// tenth of a unit ("72.0", "3.5"); an int as it is ("6", "-90"); any other quantity (an opacity, a tick's value)
// with the decimals it is given ("0.20"). A long or an unsigned is refused as ambiguous: say which it is.
class SvgNumber {
 public:
  // Not explicit, so that a point or a list of numbers is written as plain numbers: move_to(x, 6).
  SvgNumber(double value) : value_(value), decimals_(1) {}
  SvgNumber(int value) : value_(value), decimals_(0) {}
  SvgNumber(double value, int decimals) : value_(value), decimals_(decimals) {}

  void append_to(std::string& out) const;

 private:
  double value_;
  int decimals_;
};

// The numbers one after another with a blank between them: "0 0 1200.0 768.0", the form of a viewBox, of a
// transform's arguments and of a dash array.
[[nodiscard]] std::string svg_numbers(std::initializer_list<SvgNumber> numbers);

// A transform that moves a group by (x, y): "translate(72.0 118.0)".
[[nodiscard]] std::string svg_translate(SvgNumber x, SvgNumber y);

// Path data of straight lines: commands one blank apart, each letter followed by its point, "M72.0 118.0 L90.4 112.5
// Z M...". A point is two numbers written as SvgNumber writes them.
class PathData {
 public:
  PathData& move_to(SvgNumber x, SvgNumber y);
  PathData& line_to(SvgNumber x, SvgNumber y);
  PathData& close_subpath();

  [[nodiscard]] bool empty() const { return d_.empty(); }
  [[nodiscard]] const std::string& text() const { return d_; }

 private:
  void command(char letter);
  std::string d_;
};

class SvgWriter {
 public:
  // Appends to `out`, which must outlive the writer.
  explicit SvgWriter(std::string& out) : out_(out) {}

  // `<?xml version="1.0" encoding="UTF-8"?>` and a line feed: the first line of the document.
  SvgWriter& declaration();

  // Starts the element `name` ("<name"), a child of the element open before it. `name` must outlive the element:
  // the drawing names its elements by literals.
  SvgWriter& open(std::string_view name);
  // ` name="value"` on the element just opened, before any content of it: the value escaped, the number as
  // SvgNumber writes it.
  SvgWriter& attribute(std::string_view name, std::string_view value);
  SvgWriter& attribute(std::string_view name, SvgNumber value);
  // The same for a double and an int, named so that a literal 0 is a number and not a null text.
  SvgWriter& attribute(std::string_view name, double value) { return attribute(name, SvgNumber(value)); }
  SvgWriter& attribute(std::string_view name, int value) { return attribute(name, SvgNumber(value)); }
  SvgWriter& attribute(std::string_view name, const PathData& d) { return attribute(name, d.text()); }

  // Content of the element open last: text escaped as append_xml_text does (even an empty text is content); a number
  // as SvgNumber writes it; and the program's own words as they are, for words that must keep an apostrophe or a
  // quote unescaped as the picture has always shown them: they hold no '<' and no '&'.
  SvgWriter& text(std::string_view text);
  SvgWriter& number(SvgNumber number);
  SvgWriter& words(std::string_view words);
  // A line feed, as content of the element open last or between elements.
  SvgWriter& new_line();

  // Ends the element open last: `/>` if it was given no content, its end tag `</name>` otherwise.
  SvgWriter& close();

 private:
  // ` name="` in the start tag of the element just opened.
  void start_attribute(std::string_view name);
  // Ends a start tag still waiting for attributes with ">", before the element's first content.
  void end_start_tag();

  std::string& out_;
  std::vector<std::string_view> open_elements_;
  bool in_start_tag_ = false;
};

}  // namespace ionomonth
