#include "report/plot_scale.h"

#include <gtest/gtest.h>

namespace ionomonth::plot {
namespace {

TEST(PlotScaleTest, TheValueAxisHasRoundTicksAroundTheValuesWithAMargin) {
  // Each worked by hand: widen a range under four resolutions to four, add a twentieth on either side, take the
  // round step not below a fifth of that, and ticks out to cover it.
  const struct {
    double minimum, maximum, resolution;
    double step;
    long first_tick, last_tick;
    int decimals;
  } CASES[] = {
      // 2.3..10.9: margin 0.43, 1.87..11.33, a fifth 1.892 -> 2; ticks 0..6 (0..12 MHz).
      {2.3, 10.9, 0.1, 2, 0, 6, 0},
      // Flat at 5.0: 4.8..5.2, margin 0.02, a fifth 0.088 -> 0.1; ticks 47..53 (4.7..5.3).
      {5.0, 5.0, 0.1, 0.1, 47, 53, 1},
      // 100..101 km, under four km: 98.5..102.5, margin 0.2, a fifth 0.88 -> 1; ticks 98..103.
      {100, 101, 1, 1, 98, 103, 0},
      // 4.52..4.52 at hundredths: 4.50..4.54, margin 0.002, a fifth 0.0088 -> 0.01; ticks 449..455.
      {4.52, 4.52, 0.01, 0.01, 449, 455, 2},
      // 210..260 km: margin 2.5, 207.5..262.5, a fifth 11 -> 20; ticks 10..14 (200..280).
      {210, 260, 1, 20, 10, 14, 0},
      // Below zero, -3.1..-0.4: margin 0.135, -3.235..-0.265, a fifth 0.594 -> 1; ticks -4..0.
      {-3.1, -0.4, 0.1, 1, -4, 0, 0},
  };
  for (const auto& c : CASES) {
    const ValueAxis axis = value_axis(c.minimum, c.maximum, c.resolution);
    EXPECT_DOUBLE_EQ(axis.step, c.step) << c.minimum << ".." << c.maximum;
    EXPECT_EQ(axis.first_tick, c.first_tick) << c.minimum << ".." << c.maximum;
    EXPECT_EQ(axis.last_tick, c.last_tick) << c.minimum << ".." << c.maximum;
    EXPECT_EQ(axis.decimals, c.decimals) << c.minimum << ".." << c.maximum;
  }
}

TEST(PlotScaleTest, HoursAndValuesMapOntoThePlottingArea) {
  const PanelScale scale{value_axis(2.3, 10.9, 0.1), 10};  // 0..12 MHz, stored in tenths
  EXPECT_DOUBLE_EQ(PanelScale::x_of_hour(0), PLOT_LEFT);
  EXPECT_DOUBLE_EQ(PanelScale::x_of_hour(24), PLOT_RIGHT);
  EXPECT_DOUBLE_EQ(PanelScale::x_of_hour(6), PLOT_LEFT + (PLOT_RIGHT - PLOT_LEFT) / 4);
  EXPECT_DOUBLE_EQ(scale.y_of_value(0), PLOT_BOTTOM);
  EXPECT_DOUBLE_EQ(scale.y_of_value(12), PLOT_TOP);
  EXPECT_DOUBLE_EQ(scale.y_of_stored(30), PLOT_BOTTOM - (PLOT_BOTTOM - PLOT_TOP) / 4);  // 3.0 MHz
}

}  // namespace
}  // namespace ionomonth::plot
