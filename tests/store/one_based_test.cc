/*
 * Checks the array type whose elements are numbered from 1: its literal, index types, size, range
 * and nesting.
 */
#include "store/one_based.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ionomonth {
namespace {

TEST(OneBasedTest, ElementIIsTheLiteralsEntryIAndTheRangeLeavesOutTheUnusedOne) {
  // The leading -1 only fills the unused element 0, so the literal has four entries while size()
  // is 3.
  constexpr OneBased<int, 3> TABLE = {-1, 10, 20, 30};
  static_assert(TABLE[1] == 10 && TABLE[3] == 30 && TABLE.size() == 3);
  EXPECT_EQ(TABLE[std::size_t{2}], 20);
  EXPECT_EQ(TABLE[std::int16_t{2}], 20);
  EXPECT_EQ(std::vector<int>(TABLE.begin(), TABLE.end()), (std::vector<int>{10, 20, 30}));
}

TEST(OneBasedTest, NestedTablesStartAtZeroAndIndexEachLevelFromOne) {
  OneBased<OneBased<std::int16_t, 4>, 2> grid{};
  // Writing the last element of row 2 and the first of row 1 exposes an index off by one at either
  // level.
  grid[2][4] = 7;
  grid[1][1] = 5;
  EXPECT_EQ(std::vector<std::int16_t>(grid[1].begin(), grid[1].end()), (std::vector<std::int16_t>{5, 0, 0, 0}));
  EXPECT_EQ(std::vector<std::int16_t>(grid[2].begin(), grid[2].end()), (std::vector<std::int16_t>{0, 0, 0, 7}));
}

}  // namespace
}  // namespace ionomonth
