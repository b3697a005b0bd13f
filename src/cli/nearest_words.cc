#include "cli/nearest_words.h"

#include <algorithm>

namespace ionomonth {
namespace {

char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// At most this many edits, and one for every CHARACTERS_PER_EDIT characters typed, make a word close.
constexpr std::size_t MOST_EDITS = 2;
constexpr std::size_t CHARACTERS_PER_EDIT = 3;

}  // namespace

std::size_t edits_to_word(std::string_view typed, std::string_view word) {
  // rows[i][j]: the edits that turn the first i characters typed into the first j of the word (optimal string
  // alignment: a swap of neighbours counts one).
  const std::size_t m = typed.size();
  const std::size_t n = word.size();
  std::vector<std::vector<std::size_t>> rows(m + 1, std::vector<std::size_t>(n + 1));
  for (std::size_t j = 0; j <= n; ++j) rows[0][j] = j;
  for (std::size_t i = 1; i <= m; ++i) {
    rows[i][0] = i;
    for (std::size_t j = 1; j <= n; ++j) {
      const bool same = folded(typed[i - 1]) == folded(word[j - 1]);
      rows[i][j] = std::min({rows[i - 1][j] + 1, rows[i][j - 1] + 1, rows[i - 1][j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && folded(typed[i - 1]) == folded(word[j - 2]) &&
          folded(typed[i - 2]) == folded(word[j - 1])) {
        rows[i][j] = std::min(rows[i][j], rows[i - 2][j - 2] + 1);
      }
    }
  }
  return *std::min_element(rows[m].begin(), rows[m].end());  // the nearest beginning, the whole word among them
}

std::vector<std::string_view> nearest_words(std::span<const std::string_view> words, std::string_view typed) {
  std::vector<std::string_view> nearest;
  if (typed.empty()) return nearest;
  std::size_t fewest = std::min(MOST_EDITS, typed.size() / CHARACTERS_PER_EDIT);  // the most a close word is off
  for (const std::string_view word : words) {
    const std::size_t edits = edits_to_word(typed, word);
    if (edits > fewest) continue;
    if (edits < fewest) {
      nearest.clear();
      fewest = edits;
    }
    nearest.push_back(word);
  }
  return nearest;
}

std::string did_you_mean(const std::vector<std::string_view>& words, std::string_view prefix) {
  if (words.empty()) return {};
  std::string text = "; did you mean ";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += " or ";
    text.append("'").append(prefix).append(words[i]).append("'");
  }
  return text + "?";
}

}  // namespace ionomonth
