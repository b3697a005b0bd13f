/*
 * Parses an XML document into a tree of XmlElement values, or gives an error naming the byte where
 * it stopped. A first pass over the whole text checks the UTF-8 and the permitted characters,
 * which lets the recursive descent parser work on single bytes afterwards. The parser moves one
 * shared position forward and gives up at the first problem. Document type declarations are
 * refused, so the five predefined entities are the only named ones it resolves.
 */
#include "support/xml_document.h"

#include <cstdint>

namespace ionomonth {

// Returns a pointer into this element's own attribute list, null when the name is absent, so an
// attribute with an empty value can be told from a missing one.
const std::string* XmlElement::attribute(std::string_view attribute_name) const {
  for (const auto& [key, value] : attributes) {
    if (key == attribute_name) return &value;
  }
  return nullptr;
}

std::vector<const XmlElement*> XmlElement::with_class(std::string_view css_class) const {
  std::vector<const XmlElement*> found;
  // The whole attribute value must equal css_class: an element with class "a b" is not found by
  // "a".
  collect([&](const XmlElement& e) { return e.attribute("class") != nullptr && *e.attribute("class") == css_class; },
          found);
  return found;
}

std::vector<const XmlElement*> XmlElement::named(std::string_view element_name) const {
  std::vector<const XmlElement*> found;
  collect([&](const XmlElement& e) { return e.name == element_name; }, found);
  return found;
}

namespace {

bool is_xml_character(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Spreads the bits of c over one to four bytes, six to each continuation byte. For 0xE9 the lead
// is 0xC0 | 3 = 0xC3 and the second byte 0x80 | 0x29 = 0xA9.
void append_utf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes the whole document as UTF-8 and checks that every character is allowed in XML.
bool check_characters(std::string_view text, std::string& error) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte alone fixes the length. 0xC0 and 0xC1 could start only overlong forms and
    // bytes above 0xF4 only values past 0x10FFFF, so they get 0, as does a stray continuation
    // byte.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || i + length > text.size()) {
      error = "byte " + std::to_string(i) + ": not UTF-8";
      return false;
    }
    // Drops the length marker from the lead: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    std::uint32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t j = 1; j < length; ++j) {
      const auto next = static_cast<unsigned char>(text[i + j]);
      if ((next & 0xC0) != 0x80) {
        error = "byte " + std::to_string(i) + ": not UTF-8";
        return false;
      }
      c = (c << 6) | (next & 0x3F);
    }
    // The smallest value that needs each length, indexed by length, to refuse overlong forms. E0
    // 80 AF decodes to 0x2F, below the 0x800 that three bytes require.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || !is_xml_character(c)) {
      error = "byte " + std::to_string(i) + ": not an XML character";
      return false;
    }
    i += length;
  }
  return true;
}

// Recursive descent over text_, with at_ as the next unread byte. Most parsing methods return true
// with at_ past what they read, or false with the reason in error_; document() adds the byte
// position. skip_past() and spaces() set no reason, so their callers decide whether false is an
// error.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<XmlElement> document(std::string& error) {
    std::optional<XmlElement> root;
    if (text_.substr(0, 6) == "<?xml ") {
      if (!skip_past("?>")) return fail(error, "unterminated XML declaration");
    }
    if (!misc()) return fail(error, error_);
    if (starts("<!DOCTYPE")) return fail(error, "document type declarations are not read");
    XmlElement element;
    if (!this->element(element)) return fail(error, error_);
    if (!misc()) return fail(error, error_);
    if (at_ < text_.size()) return fail(error, "content after the root element");
    return element;
  }

 private:
  std::nullopt_t fail(std::string& error, const std::string& why) {
    error = "byte " + std::to_string(at_) + ": " + why;
    return std::nullopt;
  }
  bool problem(const std::string& why) {
    error_ = why;
    return false;
  }
  // Near the end substr gives a shorter piece, which simply compares unequal. at_ must not pass
  // the end of the text, or substr would throw.
  bool starts(std::string_view s) const { return text_.substr(at_, s.size()) == s; }
  bool skip_past(std::string_view s) {
    const std::size_t end = text_.find(s, at_);
    if (end == std::string_view::npos) return false;
    at_ = end + s.size();
    return true;
  }
  static bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  bool spaces() {
    const std::size_t start = at_;
    while (at_ < text_.size() && is_space(text_[at_])) ++at_;
    return at_ > start;
  }
  // Any byte from 0x80 up counts as part of a name, so a multi-byte character is never split.
  static bool is_name_start(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
  }
  static bool is_name_character(char c) { return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }
  bool name(std::string& out) {
    if (at_ >= text_.size() || !is_name_start(text_[at_])) return problem("a name was expected");
    const std::size_t start = at_;
    while (at_ < text_.size() && is_name_character(text_[at_])) ++at_;
    out = std::string(text_.substr(start, at_ - start));
    return true;
  }

  // Comments, processing instructions and white space.
  bool misc() {
    for (;;) {
      spaces();
      if (starts("<!--")) {
        if (!comment()) return false;
      } else if (starts("<?")) {
        if (!processing_instruction()) return false;
      } else {
        return true;
      }
    }
  }
  bool comment() {
    at_ += 4;
    // The first "--" must already belong to "-->", as XML allows no double hyphen inside a
    // comment: "<!-- a -- b -->" is refused.
    const std::size_t end = text_.find("--", at_);
    if (end == std::string_view::npos || text_.substr(end, 3) != "-->") return problem("bad comment");
    at_ = end + 3;
    return true;
  }
  bool processing_instruction() {
    at_ += 2;
    std::string target;
    if (!name(target)) return false;
    // Setting bit 0x20 folds case, so XML and Xml are refused too. The length test lets longer
    // targets such as xml-stylesheet through.
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l') {
      return problem("an XML declaration that is not at the start");
    }
    if (!skip_past("?>")) return problem("unterminated processing instruction");
    return true;
  }

  // A reference after its "&", appended to `out` resolved.
  bool reference(std::string& out) {
    const std::size_t end = text_.find(';', at_);
    if (end == std::string_view::npos) return problem("unterminated reference");
    const std::string_view body = text_.substr(at_, end - at_);
    at_ = end + 1;
    if (body.size() >= 2 && body[0] == '#') {
      const bool hex = body[1] == 'x';
      const std::string_view digits = body.substr(hex ? 2 : 1);
      // At most eight digits, all of the right base, so stoul cannot throw and even FFFFFFFF fits
      // 32 bits.
      if (digits.empty() || digits.size() > 8 ||
          digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string_view::npos) {
        return problem("bad character reference");
      }
      const auto c = static_cast<std::uint32_t>(std::stoul(std::string(digits), nullptr, hex ? 16 : 10));
      // Well-formed digits can still name a forbidden character: "&#0;" ends here.
      if (!is_xml_character(c)) return problem("character reference to a character XML does not allow");
      append_utf8(out, c);
      return true;
    }
    const std::pair<std::string_view, char> ENTITIES[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, c] : ENTITIES) {
      if (body == entity) {
        out += c;
        return true;
      }
    }
    return problem("undefined entity &" + std::string(body) + ";");
  }

  bool attribute_value(std::string& value) {
    if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) return problem("a quoted value was expected");
    const char quote = text_[at_++];
    for (;;) {
      if (at_ >= text_.size()) return problem("unterminated attribute value");
      const char c = text_[at_];
      if (c == quote) {
        ++at_;
        return true;
      }
      if (c == '<') return problem("'<' in an attribute value");
      ++at_;
      if (c == '&') {
        if (!reference(value)) return false;
      } else {
        // A literal tab or line break becomes a space, while one written as a reference, such as
        // "&#10;", goes through reference() and is kept.
        value += is_space(c) ? ' ' : c;
      }
    }
  }

  // The attributes of a start tag; stops before its ">" or "/>".
  bool attributes(XmlElement& element) {
    for (;;) {
      // Whether there was white space matters only if another attribute follows, so the end of the
      // tag is tested first: <a/> passes, but <a b="1"c="2"> does not.
      const bool spaced = spaces();
      if (starts(">") || starts("/>")) return true;
      if (!spaced) return problem("attributes must be separated by white space");
      std::string key;
      if (!name(key)) return false;
      spaces();
      if (!starts("=")) return problem("'=' was expected after attribute " + key);
      ++at_;
      spaces();
      std::string value;
      if (!attribute_value(value)) return false;
      // Must come before the append, which moves key away and would make the lookup find the new
      // attribute itself.
      if (element.attribute(key) != nullptr) return problem("attribute " + key + " given twice");
      element.attributes.emplace_back(std::move(key), std::move(value));
    }
  }

  // Calls content(), which calls back here for every child, so the call depth follows the nesting
  // of the document.
  bool element(XmlElement& element) {
    if (!starts("<")) return problem("an element was expected");
    ++at_;
    if (!name(element.name) || !attributes(element)) return false;
    if (starts("/>")) {
      at_ += 2;
      return true;
    }
    // attributes() stopped in front of ">", so one byte is skipped here; content() later consumes
    // "</", leaving at_ on the closing name.
    ++at_;
    if (!content(element)) return false;
    std::string closing;
    if (!name(closing)) return false;
    if (closing != element.name) return problem("</" + closing + "> closes <" + element.name + ">");
    spaces();
    if (!starts(">")) return problem("'>' was expected");
    ++at_;
    return true;
  }

  // The content of `element` up to and including the "</" of its end tag.
  bool content(XmlElement& element) {
    // The order of the tests matters: the longer openings come before the bare "<", which would
    // otherwise take a comment or CDATA section for a child element.
    for (;;) {
      if (at_ >= text_.size()) return problem("<" + element.name + "> is not closed");
      if (starts("</")) {
        at_ += 2;
        return true;
      }
      if (starts("<!--")) {
        if (!comment()) return false;
      } else if (starts("<![CDATA[")) {
        at_ += 9;
        const std::size_t end = text_.find("]]>", at_);
        if (end == std::string_view::npos) return problem("unterminated CDATA section");
        // Copied as it stands, so "&" and "<" inside the section are plain text.
        element.text += text_.substr(at_, end - at_);
        at_ = end + 3;
      } else if (starts("<?")) {
        if (!processing_instruction()) return false;
      } else if (starts("<")) {
        XmlElement child;
        if (!this->element(child)) return false;
        // Text goes to the element directly around it and its pieces are joined: <a>x<b>y</b>z</a>
        // gives a the text "xz" and b the text "y".
        element.children.push_back(std::move(child));
      } else if (starts("&")) {
        ++at_;
        if (!reference(element.text)) return false;
      } else if (starts("]]>")) {
        return problem("']]>' in character data");
      } else {
        element.text += text_[at_++];
      }
    }
  }

  // A view of the caller's text, which must outlive the parser; the resulting tree holds copies of
  // the names, values and text.
  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

std::optional<XmlElement> parse_xml(std::string_view document, std::string& error) {
  // The parser relies on this check: it copies bytes above 0x7F without decoding them.
  if (!check_characters(document, error)) return std::nullopt;
  return Parser(document).document(error);
}

}  // namespace ionomonth
