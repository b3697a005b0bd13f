/*
 * Chooses a value axis whose limits are whole multiples of a round step, and places stored values
 * on it after converting them to physical units.
 */
#include "report/plot_scale.h"

#include <algorithm>
#include <cmath>

#include "report/export_fields.h"

namespace ionomonth::plot {
namespace {

// 1, 2 or 5 times a power of ten, the least not below `rough`.
double round_step(double rough) {
  // For 0.13 the magnitude is 0.1 and the fraction 1.3, which gives 0.2. The logarithm needs
  // `rough` above 0.
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  const double fraction = rough / magnitude;
  return (fraction <= 1.0 ? 1.0 : fraction <= 2.0 ? 2.0 : fraction <= 5.0 ? 5.0 : 10.0) * magnitude;
}

}  // namespace

ValueAxis value_axis(double minimum, double maximum, double resolution) {
  // A flat series at 4.0 with resolution 0.1 becomes 3.8..4.2, then 3.78..4.22 with margins; the
  // step is 0.1 and the ticks run from 37 to 43.
  if (maximum - minimum < 4 * resolution) {
    const double middle = (minimum + maximum) / 2;
    minimum = middle - 2 * resolution;
    maximum = middle + 2 * resolution;
  }
  const double margin = (maximum - minimum) / 20;
  minimum -= margin;
  maximum += margin;
  const double step = std::max(round_step((maximum - minimum) / 5), resolution);
  // The 1e-9 keeps a limit that is a tick but for rounding from gaining an extra step.
  ValueAxis axis{step, static_cast<long>(std::floor(minimum / step + 1e-9)),
                 static_cast<long>(std::ceil(maximum / step - 1e-9)), 0};
  // Equal ticks would make y_of_value divide by zero.
  if (axis.last_tick <= axis.first_tick) axis.last_tick = axis.first_tick + 1;
  axis.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
  return axis;
}

double PanelScale::y_of_stored(std::int16_t stored) const { return y_of_value(physical_value(stored, scale_factor)); }

}  // namespace ionomonth::plot
