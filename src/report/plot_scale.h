// The axes of a panel of the plot: where an hour of the day and a characteristic's value fall in the panel's plotting
// area (plot_layout.h), and the round ticks of the value axis.
#pragma once

#include <cstdint>

#include "report/plot_layout.h"
#include "store/month_store.h"

namespace ionomonth::plot {

// The value axis of a panel, in the characteristic's physical units: ticks at first_tick x step .. last_tick x step,
// the first at the bottom of the plotting area and the last at its top.
struct ValueAxis {
  double step;  // 1, 2 or 5 times a power of ten, and not below the values' resolution
  long first_tick;
  long last_tick;  // above first_tick
  int decimals;    // of the tick labels: as many as the step needs, none for a step of 1 or more

  [[nodiscard]] double low() const { return static_cast<double>(first_tick) * step; }
  [[nodiscard]] double high() const { return static_cast<double>(last_tick) * step; }
};

// About five round steps that cover minimum..maximum with a margin of a twentieth of the range on either side, so
// that no value lies on the frame. A range of fewer than four steps of `resolution` (the values' last decimal, above
// 0) is first widened to four around its middle, so that a flat series is drawn mid-panel. Expects minimum <= maximum.
[[nodiscard]] ValueAxis value_axis(double minimum, double maximum, double resolution);

// Maps the hours of the day and a characteristic's values into a panel.
struct PanelScale {
  ValueAxis axis;
  int scale_factor;  // of the characteristic's stored values

  // Hour 0 at PLOT_LEFT, 24 at PLOT_RIGHT.
  [[nodiscard]] static double x_of_hour(double hour) {
    return PLOT_LEFT + hour / HOURS_PER_DAY * (PLOT_RIGHT - PLOT_LEFT);
  }
  // axis.low() at PLOT_BOTTOM, axis.high() at PLOT_TOP.
  [[nodiscard]] double y_of_value(double value) const {
    return PLOT_BOTTOM - (value - axis.low()) / (axis.high() - axis.low()) * (PLOT_BOTTOM - PLOT_TOP);
  }
  [[nodiscard]] double y_of_stored(std::int16_t stored) const;
};

}  // namespace ionomonth::plot
