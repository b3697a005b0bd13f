#include "cli/nearest_words.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ionomonth {
namespace {

TEST(NearestWordsTest, EditsToAWordOrItsNearestBeginning) {
  struct Case {
    const char* typed;
    const char* word;
    std::size_t edits;
  };
  const Case CASES[] = {
      {"station", "station", 0},
      {"STAT", "station", 0},  // letter case aside; a beginning is 0 away
      {"sation", "station", 1},
      {"statoin", "station", 1},  // one removed, two neighbours swapped
      {"stationx", "station", 1},
      {"xstation", "station", 1},  // one too many, at the end or the start
      {"stetion", "station", 1},
      {"lgo", "log", 1},  // one replaced; a swap at the end
      {"noedit", "not-edited", 2},
      {"not edited", "not-edited", 1},
      {"", "log", 0},
      {"log", "", 3},
      {"abc", "xyz", 3},
      {"ba", "abc", 1},       // a swap against a beginning
      {"semi", "manual", 3},  // its "m", the three other characters removed
  };
  for (const Case& c : CASES) EXPECT_EQ(edits_to_word(c.typed, c.word), c.edits) << c.typed << " to " << c.word;
}

TEST(NearestWordsTest, OnlyCloseWordsAreNamedAndTheNearestOnly) {
  const std::array<std::string_view, 6> WORDS = {"log", "listing", "station", "system", "scaling", "csv"};
  struct Case {
    const char* typed;
    std::vector<std::string_view> nearest;
  };
  const Case CASES[] = {
      {"sation", {"station"}},      // 1 edit in 6 characters
      {"lgo", {"log"}},             // 1 edit needs 3 characters
      {"lg", {}},                   // 2 characters allow none
      {"LI", {"listing"}},          // but a beginning in other letters is 0 edits away
      {"sytsem", {"system"}},       // 1 edit (a swap), nearer than station's 3
      {"stsaion", {"station"}},     // 2 edits in 7 characters
      {"stxion", {"station"}},      // 2 edits in 6
      {"scv", {"scaling", "csv"}},  // as near to both: both, in the words' order
      {"sxxxion", {}},              // 3 edits: too many, however long the word
      {"frobnicate", {}},
      {"", {}},
  };
  for (const Case& c : CASES) EXPECT_EQ(nearest_words(WORDS, c.typed), c.nearest) << c.typed;
}

TEST(NearestWordsTest, TheHintNamesEachWord) {
  EXPECT_EQ(did_you_mean({}), "");
  EXPECT_EQ(did_you_mean({"mixed"}), "; did you mean 'mixed'?");
  EXPECT_EQ(did_you_mean({"scaling", "csv"}, "--"), "; did you mean '--scaling' or '--csv'?");
  EXPECT_EQ(did_you_mean({"a", "b", "c"}), "; did you mean 'a' or 'b' or 'c'?");
}

}  // namespace
}  // namespace ionomonth
