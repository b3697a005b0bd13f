// A fixed table indexed from 1: the days, slots, hours, months and characteristics of the month are counted from 1,
// as the records and the report count them, and a table of them is indexed by that count as it stands.
//
// OneBased<T, N> holds elements 1..N; element 0 is kept and unused, so that element i lies at position i, as in the
// literal tables (which start with an unused entry) and the records. An index is an integer of any type, or an
// enumerator, and is converted in this one place; debug, sanitizer and fuzz builds check that it lies in 1..N.
// size() is N, and begin() and end() run over 1..N. An aggregate, so a table is initialised like a std::array
// ({0, 31, 28, ...}, the unused element first), and a value-initialised one is all zeros.
#pragma once

#include <array>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <type_traits>

namespace ionomonth {

template <typename Index>
concept TableIndex = std::integral<Index> || std::is_enum_v<Index>;

template <typename T, int N>
struct OneBased {
  static_assert(N >= 1);

  std::array<T, std::size_t{N} + 1> elements;

  [[nodiscard]] static constexpr int size() noexcept { return N; }

  [[nodiscard]] constexpr T& operator[](TableIndex auto i) noexcept { return elements[position(i)]; }
  [[nodiscard]] constexpr const T& operator[](TableIndex auto i) const noexcept { return elements[position(i)]; }

  [[nodiscard]] constexpr T* begin() noexcept { return elements.data() + 1; }
  [[nodiscard]] constexpr T* end() noexcept { return elements.data() + N + 1; }
  [[nodiscard]] constexpr const T* begin() const noexcept { return elements.data() + 1; }
  [[nodiscard]] constexpr const T* end() const noexcept { return elements.data() + N + 1; }

  constexpr void fill(const T& value) noexcept { elements.fill(value); }

 private:
  // An unsigned index too large for std::ptrdiff_t turns negative, and so out of range too.
  static constexpr std::size_t position(TableIndex auto i) noexcept {
    const auto index = static_cast<std::ptrdiff_t>(i);
    assert(index >= 1 && index <= N);
    return static_cast<std::size_t>(index);
  }
};

}  // namespace ionomonth
