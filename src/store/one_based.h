// A fixed table indexed from 1: the days, slots, hours, months and characteristics of the month are counted from 1,
// as the records and the report count them, and a table of them is indexed by that count as it stands.
//
// OneBased<T, N> holds elements 1..N; element 0 is kept and unused, so that element i lies at position i, as in the
// literal tables (which start with an unused entry) and the records. An index is a plain integer of any type and is
// converted in one place; debug and sanitizer builds check that it lies in 1..N. begin() and end() run over 1..N.
// An aggregate, so a table is initialised like a std::array ({0, 31, 28, ...}, the unused element first), and a
// value-initialised one is all zeros.
#pragma once

#include <array>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <utility>

namespace ionomonth {

template <typename T, int N>
struct OneBased {
  static_assert(N >= 1);

  std::array<T, std::size_t{N} + 1> elements;

  [[nodiscard]] static constexpr int size() noexcept { return N; }

  template <std::integral Index>
  [[nodiscard]] constexpr T& operator[](Index i) noexcept {
    assert(in_range(i));
    return elements[static_cast<std::size_t>(i)];
  }
  template <std::integral Index>
  [[nodiscard]] constexpr const T& operator[](Index i) const noexcept {
    assert(in_range(i));
    return elements[static_cast<std::size_t>(i)];
  }

  [[nodiscard]] constexpr T* begin() noexcept { return elements.data() + 1; }
  [[nodiscard]] constexpr T* end() noexcept { return elements.data() + N + 1; }
  [[nodiscard]] constexpr const T* begin() const noexcept { return elements.data() + 1; }
  [[nodiscard]] constexpr const T* end() const noexcept { return elements.data() + N + 1; }

  constexpr void fill(const T& value) noexcept { elements.fill(value); }

  friend constexpr bool operator==(const OneBased&, const OneBased&) = default;

 private:
  template <std::integral Index>
  static constexpr bool in_range(Index i) noexcept {
    return std::cmp_greater_equal(i, 1) && std::cmp_less_equal(i, N);
  }
};

}  // namespace ionomonth
