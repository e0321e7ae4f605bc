/*
 * Maps a graph size and the screen's scale to the fixed measures of a bar chart.
 */
#include "painting/graph/bar_chart_sizes.h"

namespace vx::graph {

// The two branches meet at 2000, where 90 % is also 1800; the width stays constant from there on.
double comparePopoverWidth(double windowWidth) { return windowWidth >= 2000 ? 1800 : windowWidth * 0.9; }

BarChartSizes barChartSizes(GraphSize size, const ScreenScale& screen) {
  const bool landscape = screen.landscape();
  const double mediaWidth = screen.media.width();
  // The on-screen sizes share the medium bar width and spacing.
  const double screenBarWidth = landscape ? (mediaWidth > 1000 ? screen.w(18) : screen.w(14)) : screen.w(12);
  const double screenSpacing = landscape && mediaWidth > 1600 ? 12 : 4;
  switch (size) {
    case GraphSize::thumbnail: return {30, landscape ? screen.spMin(3.5) : screen.spMin(5), 0.7, 0};
    case GraphSize::mini: return {190, 12, 1.5, 0};
    case GraphSize::small: return {screen.h(200), landscape ? screen.w(8) : 5, 4, 0};
    case GraphSize::medium: {
      // A screen height that is not a number counts as tall.
      const bool tall = !(screen.screen.height() < 770);
      return {tall ? screen.h(400) : screen.h(340), screenBarWidth, screenSpacing, 30};
    }
    case GraphSize::compare: {
      // The wide bars start where the popover reaches its full width: a landscape width of 2000
      // gives 1800 and bars of 34, while 1900 gives 1710 and keeps the shared width.
      const double width = landscape && comparePopoverWidth(mediaWidth) >= 1800 ? 34 : screenBarWidth;
      return {screen.h(250), width, screenSpacing, 30};
    }
    case GraphSize::responsiveOnGraphingScreen: return {std::nullopt, screenBarWidth, screenSpacing, 30};
  }
  // Reached only for a value outside the enum.
  return {};
}

}  // namespace vx::graph
