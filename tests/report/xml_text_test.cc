#include "report/xml_text.h"

#include <gtest/gtest.h>

#include "support/xml_document.h"

namespace ionomonth {
namespace {

const std::string R(REPLACEMENT_CHARACTER);

struct XmlTextCase {
  const char* what;
  std::string text;
  std::string expected;
};

// What each input becomes, worked out from the rules of well-formed UTF-8 and of XML's characters.
const XmlTextCase CASES[] = {
    {"plain ASCII", "Kew 1 ~", "Kew 1 ~"},
    {"the five special characters", "a&b<c>\"d\"'e'", "a&amp;b&lt;c&gt;&quot;d&quot;&apos;e&apos;"},
    {"a tab is kept", "a\tb", "a\tb"},
    {"other controls", std::string("\x01\n\r\x1F", 4) + std::string(1, '\0'), R + R + R + R + R},
    {"DEL is an XML character", "\x7F", "\x7F"},
    {"two-byte", "S\xC3\xA3o", "S\xC3\xA3o"},
    {"three-byte", "\xE2\x82\xAC", "\xE2\x82\xAC"},
    {"four-byte", "\xF0\x9D\x84\x9E", "\xF0\x9D\x84\x9E"},
    {"last before the surrogates, U+D7FF", "\xED\x9F\xBF", "\xED\x9F\xBF"},
    {"first after them, U+E000", "\xEE\x80\x80", "\xEE\x80\x80"},
    {"U+FFFD itself", "\xEF\xBF\xBD", R},
    {"U+10FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    {"high surrogate U+D800", "\xED\xA0\x80", R + R + R},
    {"low surrogate U+DFFF", "\xED\xBF\xBF", R + R + R},
    {"a surrogate pair encoded one by one", "\xED\xA0\xBD\xED\xB8\x80x", R + R + R + R + R + R + "x"},
    {"overlong '/' in two bytes", "\xC0\xAF", R + R},
    {"overlong in two bytes from C1", "\xC1\xBF", R + R},
    {"overlong '/' in three bytes", "\xE0\x80\xAF", R + R + R},
    {"overlong U+07FF in three bytes", "\xE0\x9F\xBF", R + R + R},
    {"overlong U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", R + R + R + R},
    {"above U+10FFFF from F4", "\xF4\x90\x80\x80", R + R + R + R},
    {"above U+10FFFF from F5", "\xF5\x80\x80\x80", R + R + R + R},
    {"bytes FE and FF", "\xFE\xFF", R + R},
    {"a stray continuation byte",
     "a\x80"
     "b",
     "a" + R + "b"},
    {"continuation bytes after a whole character", "\xC3\xA3\xBF\xBF", "\xC3\xA3" + R + R},
    {"a two-byte character cut at the end", "o \xC3", "o " + R},
    {"a three-byte character cut at the end", "\xE2\x82", R},
    {"a four-byte character cut at the end", "\xF0\x9D\x84", R},
    {"a cut character before ASCII", "\xE2\x82x", R + "x"},
    {"a cut character before a whole one", "\xE2\x82\xE2\x82\xAC", R + "\xE2\x82\xAC"},
    {"noncharacter U+FFFE", "\xEF\xBF\xBE", R},
    {"noncharacter U+FFFF", "\xEF\xBF\xBF", R},
};

TEST(XmlTextTest, EscapesKeepsAndReplacesAsTheContractSays) {
  for (const XmlTextCase& c : CASES) {
    std::string out = "<";
    append_xml_text(out, c.text);
    EXPECT_EQ(out, "<" + c.expected) << c.what;
  }
}

// What a reader gets back is well-formed text that stands for itself: escaped again, it gives the same bytes.
TEST(XmlTextTest, EveryResultIsTextAndAttributeValueOfAWellFormedDocument) {
  for (const XmlTextCase& c : CASES) {
    std::string escaped;
    append_xml_text(escaped, c.text);
    std::string error;
    const std::optional<XmlElement> root =
        parse_xml("<t a=\"" + escaped + "\" b='" + escaped + "'>" + escaped + "</t>", error);
    ASSERT_TRUE(root.has_value()) << c.what << ": " << error;
    EXPECT_EQ(*root->attribute("a"), *root->attribute("b")) << c.what;
    std::string again;
    append_xml_text(again, root->text);
    EXPECT_EQ(again, escaped) << c.what;
  }
}

}  // namespace
}  // namespace ionomonth
