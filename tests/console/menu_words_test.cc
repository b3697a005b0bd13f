/*
 * Checks how a typed answer becomes the number, counted from 1, of a menu choice. An answer
 * matches whatever its case, as a whole word or as a beginning that fits one choice alone;
 * anything else gives nullopt. The same tables also supply the accepted spellings and the list of
 * words for a message.
 */
#include "console/menu_words.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ionomonth {
namespace {

TEST(MenuWordsTest, WordsTheirBeginningsAndTheReportsSpellingsNameTheirChoice) {
  struct Case {
    const char* answer;
    // The number expected from each table, nullopt where the answer names no choice there; "m" is
    // 1 in one table and 3 in the other.
    std::optional<int> scaling;
    std::optional<int> editing;
  };
  // "no" begins both "not-edited" and "non-edited" but still gives 2, since both spell the same
  // choice.
  const Case CASES[] = {
      {"manual", 1, std::nullopt},
      {"MANUAL", 1, std::nullopt},
      {"man", 1, std::nullopt},
      {"m", 1, 3},
      {"automatic", 2, std::nullopt},
      {"auto", 2, std::nullopt},
      {"A", 2, std::nullopt},
      {"edited", std::nullopt, 1},
      {"e", std::nullopt, 1},
      {"not-edited", std::nullopt, 2},
      {"not", std::nullopt, 2},
      {"non-edited", std::nullopt, 2},
      {"Non-Edited", std::nullopt, 2},
      {"no", std::nullopt, 2},
      {"n", std::nullopt, 2},
      {"mixed", std::nullopt, 3},
      {"Mix", std::nullopt, 3},
      {"", std::nullopt, std::nullopt},
      {"automatics", std::nullopt, std::nullopt},  // longer than the word
      {" manual", std::nullopt, std::nullopt},     // a blank is no letter of it
      {"not edited", std::nullopt, std::nullopt},
      {"nonedited", std::nullopt, std::nullopt},
      {"1", std::nullopt, std::nullopt},
      {"semi", std::nullopt, std::nullopt},
  };
  for (const Case& c : CASES) {
    EXPECT_EQ(menu_word_number(SCALING_WORDS, c.answer), c.scaling) << c.answer;
    EXPECT_EQ(menu_word_number(EDITING_WORDS, c.answer), c.editing) << c.answer;
  }
}

TEST(MenuWordsTest, ABeginningOfTwoChoicesNamesNeitherButAWholeWordNamesItsOwn) {
  const std::array<std::string_view, 3> WORDS = {"man", "manual", "mixed"};
  // "man" also begins "manual", but the whole word wins over the longer one.
  EXPECT_EQ(menu_word_number(WORDS, "man"), 1);
  EXPECT_EQ(menu_word_number(WORDS, "MAN"), 1);
  EXPECT_EQ(menu_word_number(WORDS, "manu"), 2);
  // "ma" fits choices 1 and 2, so neither is picked; "mi" below fits only "mixed".
  EXPECT_EQ(menu_word_number(WORDS, "ma"), std::nullopt);
  EXPECT_EQ(menu_word_number(WORDS, "m"), std::nullopt);
  EXPECT_EQ(menu_word_number(WORDS, "mi"), 3);
}

TEST(MenuWordsTest, SpellingsAndTheListOfAMessage) {
  EXPECT_EQ(menu_spellings(SCALING_WORDS), (std::vector<std::string_view>{"manual", "automatic"}));
  EXPECT_EQ(menu_spellings(EDITING_WORDS),
            (std::vector<std::string_view>{"edited", "not-edited", "non-edited", "mixed"}));
  EXPECT_EQ(menu_word_list(SCALING_WORDS), "manual or automatic");
  // "non-edited" is accepted as an answer but left out of the message, which shows one word per
  // choice.
  EXPECT_EQ(menu_word_list(EDITING_WORDS), "edited, not-edited or mixed");
}

}  // namespace
}  // namespace ionomonth
