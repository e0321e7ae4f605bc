#pragma once

#include <optional>

#include "painting/graph/graph_types.h"
#include "painting/graph/screen_scale.h"

namespace vx::graph {

// The sizes a bar chart takes from its GraphSize: its height (none on the graphing screen, where
// it fills its parent), the width of one bar, the gap between a channel's left and right bar and
// the inset of the L/R label row.
struct BarChartSizes {
  std::optional<double> height;
  double barWidth = 0;
  double barSpacing = 0;
  double labelInset = 0;
  bool operator==(const BarChartSizes&) const = default;
};

// The width of the compare popover's panel in a window that wide: 1800 from 2000 up, else 90 %.
double comparePopoverWidth(double windowWidth);

BarChartSizes barChartSizes(GraphSize size, const ScreenScale& screen);

}  // namespace vx::graph
