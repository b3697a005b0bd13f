// The words that name the choices of the scaling and editing menus. The command-line options and the dialogue take
// the same words, from these tables: a word stands for its menu number, the first word for 1.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ionomonth {

inline constexpr std::array<std::string_view, 2> SCALING_WORDS = {"manual", "automatic"};
inline constexpr std::array<std::string_view, 3> EDITING_WORDS = {"edited", "not-edited", "mixed"};

// The menu number (from 1) of the word of `words` that `answer` is, letter case aside; nullopt when it is none of
// them. Only the whole word counts: "auto" and " manual" are no words.
[[nodiscard]] std::optional<int> menu_word_number(std::span<const std::string_view> words, std::string_view answer);

// The words in order for a message: "manual or automatic", "edited, not-edited or mixed".
[[nodiscard]] std::string menu_word_list(std::span<const std::string_view> words);

}  // namespace ionomonth
