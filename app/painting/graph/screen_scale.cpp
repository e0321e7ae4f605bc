/*
 * Turns the screen's size into the factors behind the graphs' scaled sizes, reading only `screen`,
 * not `media`.
 */
#include "painting/graph/screen_scale.h"

#include <algorithm>
#include <cmath>

namespace vx::graph {

double ScreenScale::heightFactor() const {
  // A height of 600 counts as 700, giving a factor of about 0.91.
  const double height = screen.height() < minimumCountedHeight ? minimumCountedHeight : screen.height();
  return height / designHeight;
}

double ScreenScale::spMin(double n) const { return std::min(n, w(n)); }

}  // namespace vx::graph
