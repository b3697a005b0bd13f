#include "store/month_store.h"

#include <gtest/gtest.h>

#include <memory>

namespace ionomonth {
namespace {

TEST(MonthStoreTest, InitialisedStoreIsEmpty) {
  auto store = std::make_unique<MonthStore>();
  initialise_month_store(*store);
  for (int day = 1; day <= MAX_DAYS; ++day) {
    EXPECT_EQ(store->measurements_per_day[day], 0);
    for (int slot = 1; slot <= MAX_IONOGRAMS_PER_DAY; ++slot) {
      ASSERT_EQ(store->sounding_time[day][slot], 0);
      for (int k = 1; k <= CHARACTERISTIC_COUNT; ++k) ASSERT_EQ(store->values[k][day][slot], NO_VALUE);
    }
  }
  EXPECT_EQ(store->days_in_month, 0);
}

}  // namespace
}  // namespace ionomonth
