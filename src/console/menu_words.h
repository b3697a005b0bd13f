// The words that name the choices of the scaling and editing menus. The command-line options and the dialogue take
// the same words, from these tables: a word stands for its menu number, the first word for 1.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ionomonth {

inline constexpr std::array<std::string_view, 2> SCALING_WORDS = {"manual", "automatic"};
inline constexpr std::array<std::string_view, 3> EDITING_WORDS = {"edited", "not-edited", "mixed"};

// A spelling that stands for a menu word as well: the report's header prints not-edited as "Non-Edited".
struct OtherSpelling {
  std::string_view word;
  std::string_view spelling;
};
inline constexpr std::array<OtherSpelling, 1> OTHER_SPELLINGS = {{{"not-edited", "non-edited"}}};

// The menu number (from 1) of the choice of `words` that `answer` names, letter case aside: one of its words or their
// other spellings, or a beginning of them that no other choice of the menu shares ("auto", "man", "not", "Non-E");
// nullopt when it names none or several. An empty answer, or one with a blank in it (" manual"), is no word.
[[nodiscard]] std::optional<int> menu_word_number(std::span<const std::string_view> words, std::string_view answer);

// Every spelling that the menu of `words` takes whole: its words, each followed by its other spellings.
[[nodiscard]] std::vector<std::string_view> menu_spellings(std::span<const std::string_view> words);

// The words in order for a message: "manual or automatic", "edited, not-edited or mixed".
[[nodiscard]] std::string menu_word_list(std::span<const std::string_view> words);

}  // namespace ionomonth
