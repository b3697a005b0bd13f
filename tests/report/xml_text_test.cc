#include "report/xml_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/xml_document.h"

namespace ionomonth {
namespace {

const std::string R(REPLACEMENT_CHARACTER);

struct XmlTextCase {
  const char* what;
  std::string text;
  std::string expected;
};

// What each input becomes, worked out from the rules of XML's characters. Where the bytes of UTF-8 are characters and
// where they break (fields/utf8.h), Utf8Test tells; here each broken piece becomes one replacement.
const XmlTextCase CASES[] = {
    {"plain ASCII", "Kew 1 ~", "Kew 1 ~"},
    {"the five special characters", "a&b<c>\"d\"'e'", "a&amp;b&lt;c&gt;&quot;d&quot;&apos;e&apos;"},
    {"a tab is kept", "a\tb", "a\tb"},
    {"other controls", std::string("\x01\n\r\x1F", 4) + std::string(1, '\0'), R + R + R + R + R},
    {"DEL is an XML character", "\x7F", "\x7F"},
    {"two-byte", "S\xC3\xA3o", "S\xC3\xA3o"},
    {"three-byte", "\xE2\x82\xAC", "\xE2\x82\xAC"},
    {"four-byte", "\xF0\x9D\x84\x9E", "\xF0\x9D\x84\x9E"},
    {"U+FFFD itself", "\xEF\xBF\xBD", R},
    {"noncharacter U+FFFE", "\xEF\xBF\xBE", R},
    {"noncharacter U+FFFF", "\xEF\xBF\xBF", R},
    {"a surrogate, three pieces", "\xED\xA0\x80", R + R + R},
    {"overlong '/', two pieces", "\xC0\xAF", R + R},
    {"a cut two-byte character, one piece", "o \xC3", "o " + R},
    {"a stray continuation byte",
     "a\x80"
     "b",
     "a" + R + "b"},
    {"a cut character before a whole one", "\xE2\x82\xE2\x82\xAC", R + "\xE2\x82\xAC"},
};

TEST(XmlTextTest, EscapesKeepsAndReplacesAsTheContractSays) {
  for (const XmlTextCase& c : CASES) {
    std::string out = "<";
    append_xml_text(out, c.text);
    EXPECT_EQ(out, "<" + c.expected) << c.what;
  }
}

// Texts around every edge of UTF-8: each byte from 80 to FF as a lead, followed by nothing or by a byte at an edge of
// the ranges of second bytes, and then by nothing, one or two continuation bytes, or a continuation byte and ASCII.
std::vector<std::string> texts_around_utf8_edges() {
  std::vector<std::string> texts;
  for (const XmlTextCase& c : CASES) texts.push_back(c.text);
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (const char* second : {"", "\x7F", "\x80", "\x8F", "\x90", "\x9F", "\xA0", "\xBF", "\xC0"}) {
      for (const char* rest : {"", "\x80", "\xBF\xBF", "\x80x"}) {
        texts.push_back(std::string(1, static_cast<char>(lead)) + second + rest);
      }
    }
  }
  return texts;
}

// What a reader gets back is well-formed text that stands for itself: escaped again, it gives the same bytes.
TEST(XmlTextTest, EveryResultIsTextAndAttributeValueOfAWellFormedDocument) {
  for (const std::string& text : texts_around_utf8_edges()) {
    std::string escaped;
    append_xml_text(escaped, text);
    std::string error;
    const std::optional<XmlElement> root =
        parse_xml("<t a=\"" + escaped + "\" b='" + escaped + "'>" + escaped + "</t>", error);
    ASSERT_TRUE(root.has_value()) << testing::PrintToString(text) << ": " << error;
    EXPECT_EQ(*root->attribute("a"), *root->attribute("b")) << testing::PrintToString(text);
    std::string again;
    append_xml_text(again, root->text);
    EXPECT_EQ(again, escaped) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace ionomonth
