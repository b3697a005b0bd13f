#include "reader/sao_xml_start.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ionomonth {
namespace {

TEST(SaoXmlStartTest, AFileIsXmlWhenItsFirstByteThatIsNotWhiteIsAnAngleBracket) {
  struct Case {
    std::string bytes;
    bool xml;
  };
  const Case CASES[] = {
      {"<?xml version=\"1.0\"?>\n<SAORecordList>", true},
      {"<SAORecord StartTimeUTC=\"2026-04-08T20:50:00Z\"/>", true},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>", true},  // after a UTF-8 byte-order mark
      {" \t\r\n\n  <SAORecordList>", true},           // white space first
      {"\xEF\xBB\xBF \n<SAORecordList>", true},       // both
      {"  1  0  1  0\n", false},                      // an index line
      {"FF2026098040820500", false},                  // anything else
      {"\xEF\xBB\xBF  1\n", false},                   // records after a mark
      {"\xEF\xBB<SAORecord/>", false},                // half a mark is not one
      {"\f<SAORecord/>", false},                      // a form feed is no XML white space
      {"", false},                                    // an empty file
      {" \n\n\t", false},                             // blank lines only
  };
  for (const Case& c : CASES) EXPECT_EQ(begins_as_sao_xml(c.bytes), c.xml) << c.bytes;
}

TEST(SaoXmlStartTest, TheParserIsToldLatinOneWhereTheDocumentSaysNoEncoding) {
  struct Case {
    std::string bytes;
    bool says_its_own;
  };
  const Case CASES[] = {
      {"\xEF\xBB\xBF<SAORecordList>", true},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", true},
      {"<?xml version='1.0' encoding = 'ISO-8859-1' ?>", true},
      {"<?xml version=\"1.0\"\n\tencoding=\"utf-8\"?>", true},
      {"<?xml version=\"1.0\"?>\n<SAORecordList>", false},
      {"<?xml version=\"1.0\" standalone=\"yes\"?>", false},
      {"<SAORecordList>", false},
      // The word after the declaration's end, or inside another word, is no encoding of the declaration.
      {"<?xml version=\"1.0\"?><SAORecord encoding=\"x\"/>", false},
      {"<?xml version=\"1.0\" myencoding=\"x\"?>", false},
      {"<?xml version=\"1.0\" encodings?>", false},
      // Not a declaration: the name goes on.
      {"<?xml-stylesheet encoding=\"x\"?>", false},
      // A declaration after white space is one that the parser refuses; the document says nothing before it.
      {" <?xml version=\"1.0\" encoding=\"UTF-8\"?>", false},
  };
  for (const Case& c : CASES) {
    const char* encoding = sao_xml_encoding(c.bytes);
    if (c.says_its_own) {
      EXPECT_EQ(encoding, nullptr) << c.bytes;
    } else {
      ASSERT_NE(encoding, nullptr) << c.bytes;
      EXPECT_STREQ(encoding, "ISO-8859-1") << c.bytes;
    }
  }
}

}  // namespace
}  // namespace ionomonth
