#include "console/menu_words.h"

#include <algorithm>

namespace ionomonth {
namespace {

// The words are lower-case ASCII; letters of other scripts never match them, so ASCII folding is enough.
char lower_case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `answer` is `spelling` or a beginning of it, letter case aside.
bool begins(std::string_view spelling, std::string_view answer) {
  return answer.size() <= spelling.size() && std::ranges::equal(spelling.substr(0, answer.size()), answer,
                                                                [](char w, char a) { return w == lower_case(a); });
}

// The spellings of `word`: itself, then its other spellings.
std::vector<std::string_view> spellings_of(std::string_view word) {
  std::vector<std::string_view> spellings = {word};
  for (const OtherSpelling& other : OTHER_SPELLINGS) {
    if (other.word == word) spellings.push_back(other.spelling);
  }
  return spellings;
}

}  // namespace

std::optional<int> menu_word_number(std::span<const std::string_view> words, std::string_view answer) {
  if (answer.empty()) return std::nullopt;
  for (std::size_t i = 0; i < words.size(); ++i) {  // a whole spelling names its choice, whatever it begins
    for (const std::string_view spelling : spellings_of(words[i])) {
      if (spelling.size() == answer.size() && begins(spelling, answer)) return static_cast<int>(i) + 1;
    }
  }
  std::optional<int> named;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::vector<std::string_view> spellings = spellings_of(words[i]);
    if (std::ranges::none_of(spellings, [&](std::string_view s) { return begins(s, answer); })) continue;
    if (named) return std::nullopt;  // a beginning that two choices share
    named = static_cast<int>(i) + 1;
  }
  return named;
}

std::vector<std::string_view> menu_spellings(std::span<const std::string_view> words) {
  std::vector<std::string_view> all;
  for (const std::string_view word : words) {
    const std::vector<std::string_view> spellings = spellings_of(word);
    all.insert(all.end(), spellings.begin(), spellings.end());
  }
  return all;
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
