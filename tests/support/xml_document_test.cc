// The well-formedness checks of the pictures' tests are only as good as this reader: it must refuse what a browser
// refuses.
#include "support/xml_document.h"

#include <gtest/gtest.h>

namespace ionomonth {
namespace {

TEST(XmlDocumentTest, ReadsTheTreeWithReferencesResolved) {
  std::string error;
  const std::optional<XmlElement> root = parse_xml(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- c -->\n<svg a=\"1 &amp; 2\" b='&apos;&#65;&#x42;'>"
      "<g class=\"panel\"><text>x &lt; y</text></g><g/>z<![CDATA[<raw>]]></svg>\n",
      error);
  ASSERT_TRUE(root.has_value()) << error;
  EXPECT_EQ(root->name, "svg");
  EXPECT_EQ(*root->attribute("a"), "1 & 2");
  EXPECT_EQ(*root->attribute("b"), "'AB");
  EXPECT_EQ(root->attribute("c"), nullptr);
  ASSERT_EQ(root->children.size(), 2u);
  EXPECT_EQ(root->text, "z<raw>");
  EXPECT_EQ(root->with_class("panel").size(), 1u);
  ASSERT_EQ(root->named("text").size(), 1u);
  EXPECT_EQ(root->named("text")[0]->text, "x < y");
}

TEST(XmlDocumentTest, RefusesWhatIsNotWellFormed) {
  const char* const BAD[] = {
      "",                               // no root element
      "<a>",                            // not closed
      "<a></b>",                        // wrong end tag
      "<a><b></a></b>",                 // crossed
      "<a x=1/>",                       // unquoted value
      "<a x=\"1\"x=\"2\"/>",            // no space between attributes
      "<a x=\"1\" x=\"2\"/>",           // attribute twice
      "<a x=\"<\"/>",                   // '<' in a value
      "<a>&</a>",                       // bare ampersand
      "<a>&nbsp;</a>",                  // undefined entity
      "<a>&#1;</a>",                    // reference to a control character
      "<a>\x01</a>",                    // control character
      "<a>\xC3</a>",                    // cut UTF-8 sequence
      "<a>\xC0\xAF</a>",                // overlong form
      "<a>\xED\xA0\x80</a>",            // surrogate
      "<a>]]></a>",                     // CDATA end in text
      "<a><!-- x -- y --></a>",         // "--" in a comment
      "<a/><b/>",                       // two roots
      "<a/>text",                       // text after the root
      "\n<?xml version=\"1.0\"?><a/>",  // declaration not at the start
      "<!DOCTYPE a><a/>",               // not read
  };
  for (const char* document : BAD) {
    std::string error;
    EXPECT_FALSE(parse_xml(document, error).has_value()) << '"' << document << '"';
    EXPECT_FALSE(error.empty()) << '"' << document << '"';
  }
}

}  // namespace
}  // namespace ionomonth
