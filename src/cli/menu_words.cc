#include "cli/menu_words.h"

#include <algorithm>

namespace ionomonth {
namespace {

// The words are lower-case ASCII; letters of other scripts never match them, so ASCII folding is enough.
char lower_case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_word(std::string_view word, std::string_view answer) {
  return std::ranges::equal(word, answer, [](char w, char a) { return w == lower_case(a); });
}

}  // namespace

std::optional<int> menu_word_number(std::span<const std::string_view> words, std::string_view answer) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (same_word(words[i], answer)) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

std::string menu_word_list(std::span<const std::string_view> words) {
  std::string list;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) list += i + 1 == words.size() ? " or " : ", ";
    list += words[i];
  }
  return list;
}

}  // namespace ionomonth
