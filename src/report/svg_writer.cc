/*
 * Builds SVG markup by appending to one string, leaving each start tag unfinished until it is
 * known what follows. open() sets in_start_tag_, attributes need it set, and content, a child
 * element or a line feed clears it by writing the '>'. The stack of open names supplies the end
 * tags, so close() ends the innermost element.
 */
#include "report/svg_writer.h"

#include <cassert>
#include <cstdio>

#include "report/xml_text.h"

namespace ionomonth {

void SvgNumber::append_to(std::string& out) const {
  char text[32];  // ample for the picture's numbers; a longer one would be cut
  std::snprintf(text, sizeof text, "%.*f", decimals_, value_);
  out += text;
}

std::string svg_numbers(std::initializer_list<SvgNumber> numbers) {
  std::string text;
  for (const SvgNumber& number : numbers) {
    if (!text.empty()) text += ' ';
    number.append_to(text);
  }
  return text;
}

std::string svg_translate(SvgNumber x, SvgNumber y) { return "translate(" + svg_numbers({x, y}) + ")"; }

void PathData::command(char letter) {
  // The blank goes before a command, so the data neither begins nor ends with one: a move, a line
  // and a close with int points give "M0 0 L5 0 Z".
  if (!d_.empty()) d_ += ' ';
  d_ += letter;
}

PathData& PathData::move_to(SvgNumber x, SvgNumber y) {
  command('M');
  d_ += svg_numbers({x, y});
  return *this;
}

PathData& PathData::line_to(SvgNumber x, SvgNumber y) {
  command('L');
  d_ += svg_numbers({x, y});
  return *this;
}

PathData& PathData::close_subpath() {
  command('Z');
  return *this;
}

SvgWriter& SvgWriter::declaration() {
  assert(open_elements_.empty() && !in_start_tag_);
  out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  return *this;
}

SvgWriter& SvgWriter::open(std::string_view name) {
  end_start_tag();
  out_ += '<';
  out_ += name;
  open_elements_.push_back(name);
  in_start_tag_ = true;
  return *this;
}

SvgWriter& SvgWriter::attribute(std::string_view name, std::string_view value) {
  start_attribute(name);
  append_xml_text(out_, value);
  out_ += '"';
  return *this;
}

SvgWriter& SvgWriter::attribute(std::string_view name, SvgNumber value) {
  start_attribute(name);
  value.append_to(out_);
  out_ += '"';
  return *this;
}

SvgWriter& SvgWriter::text(std::string_view text) {
  end_start_tag();
  append_xml_text(out_, text);
  return *this;
}

SvgWriter& SvgWriter::number(SvgNumber number) {
  end_start_tag();
  number.append_to(out_);
  return *this;
}

SvgWriter& SvgWriter::words(std::string_view words) {
  // These words bypass the escaping, so a '<' or '&' among them would be read as markup.
  assert(words.find_first_of("<&") == std::string_view::npos);
  end_start_tag();
  out_ += words;
  return *this;
}

SvgWriter& SvgWriter::new_line() {
  end_start_tag();
  out_ += '\n';
  return *this;
}

SvgWriter& SvgWriter::close() {
  assert(!open_elements_.empty());
  // A flag still set means that nothing was written inside the element. After text("") it is
  // already cleared, so an empty text gives a separate end tag.
  if (in_start_tag_) {
    out_ += "/>";
    in_start_tag_ = false;
  } else {
    out_ += "</";
    out_ += open_elements_.back();
    out_ += '>';
  }
  open_elements_.pop_back();
  return *this;
}

void SvgWriter::start_attribute(std::string_view name) {
  assert(in_start_tag_);
  out_ += ' ';
  out_ += name;
  // Opens the quote that attribute() closes after the value.
  out_ += "=\"";
}

void SvgWriter::end_start_tag() {
  if (!in_start_tag_) return;
  out_ += '>';
  in_start_tag_ = false;
}

}  // namespace ionomonth
