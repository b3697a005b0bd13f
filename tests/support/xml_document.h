// A strict reader of XML documents for the tests of the pictures the program writes: it refuses anything that is
// not well-formed XML 1.0 (without a document type declaration, which the program never writes) and hands back the
// element tree, so that a test can check both that a browser will read the file and what the file shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ionomonth {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // in document order, references resolved
  std::vector<XmlElement> children;
  std::string text;  // the character data directly inside the element, references resolved, pieces joined

  // The value of attribute `attribute_name`, or nullptr.
  [[nodiscard]] const std::string* attribute(std::string_view attribute_name) const;
  // This element and every element below it, in document order, for which `keep` holds.
  template <typename Predicate>
  void collect(Predicate keep, std::vector<const XmlElement*>& found) const {
    if (keep(*this)) found.push_back(this);
    for (const XmlElement& child : children) child.collect(keep, found);
  }
  // Every element below or at this one whose "class" attribute is `css_class`.
  [[nodiscard]] std::vector<const XmlElement*> with_class(std::string_view css_class) const;
  // Every element below or at this one named `element_name`.
  [[nodiscard]] std::vector<const XmlElement*> named(std::string_view element_name) const;
};

// The root element of `document`; nullopt when the document is not well-formed, with `error` saying where and why.
[[nodiscard]] std::optional<XmlElement> parse_xml(std::string_view document, std::string& error);

}  // namespace ionomonth
