// The letters whose values a run leaves out of the statistics (--exclude-letters), and how many values each of them
// left out.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ionomonth {

// A set of letters, any of the 128 ASCII characters.
class ExcludedLetters {
 public:
  // No letter: every value keeps its place in the statistics.
  constexpr ExcludedLetters() = default;
  // The letters of `letters`, each character one (repeated ones once).
  explicit constexpr ExcludedLetters(std::string_view letters) noexcept {
    for (const char c : letters) {
      if (is_ascii(c)) table_[static_cast<unsigned char>(c)] = true;
    }
  }

  [[nodiscard]] constexpr bool contains(char c) const noexcept {
    return is_ascii(c) && table_[static_cast<unsigned char>(c)];
  }

 private:
  static constexpr bool is_ascii(char c) noexcept { return static_cast<unsigned char>(c) < 128; }

  std::array<bool, 128> table_{};
};

// How many values the letters left out of the statistics: `values` in all, and by_letter[c] for the letter c. A value
// that carries two of the letters (a qualifying D and a descriptive E) counts once in `values` and under each letter;
// one that carries the same letter twice, once under it.
struct LettersLeftOut {
  std::int64_t values = 0;
  std::array<std::int64_t, 128> by_letter{};

  // Adds the counts of `other`.
  LettersLeftOut& operator+=(const LettersLeftOut& other) noexcept {
    values += other.values;
    for (std::size_t c = 0; c < by_letter.size(); ++c) by_letter[c] += other.by_letter[c];
    return *this;
  }
};

}  // namespace ionomonth
