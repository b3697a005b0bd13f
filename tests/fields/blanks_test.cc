/*
 * Checks that trim_blanks strips just the characters of the given set, and only from the two ends:
 * a tab stays under BLANKS, goes under BLANKS_AND_TABS, and is kept inside the text under either.
 */
#include "fields/blanks.h"

#include <gtest/gtest.h>

namespace ionomonth {
namespace {

TEST(BlanksTest, TrimsTheBlanksAroundTheText) {
  struct Case {
    std::string_view text;
    std::string_view blanks;
    std::string_view expected;
  };
  const Case CASES[] = {
      {"      foF2", BLANKS, "foF2"},
      {"Station Alpha                 ", BLANKS, "Station Alpha"},
      {"  a b  ", BLANKS, "a b"},
      {"plain", BLANKS, "plain"},
      {"     ", BLANKS, ""},
      {"", BLANKS, ""},
      {"\tname ", BLANKS, "\tname"},
      {" \tname\t ", BLANKS_AND_TABS, "name"},
      {" \t a\tb \t", BLANKS_AND_TABS, "a\tb"},
  };
  for (const Case& c : CASES) {
    EXPECT_EQ(trim_blanks(c.text, c.blanks), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace ionomonth
