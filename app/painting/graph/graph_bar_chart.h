#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/graph/get_bar_data.h"
#include "painting/graph/bar_chart_sizes.h"
#include "painting/graph/graph_types.h"
#include "painting/graph/left_right_small_text.h"
#include "painting/graph/screen_scale.h"

class QPainter;

namespace vx::graph {

// The value axis of a bar chart: 0 to the scale plus a headroom, labelled every `labelStep`.
struct BarChartAxis {
  double maximum = 0;
  int labelStep = 10;
  bool operator==(const BarChartAxis&) const = default;
};
// Headroom 20 ("100") or 40 on mini, 3 ("100") or 5 elsewhere; labels every 25 on "200", else 10.
BarChartAxis barChartAxis(double measurementScale, GraphSize size);
// The value-axis labels shown: the multiples of the step from 0 to the maximum, without those
// above 200 when the maximum exceeds 200, and without those above 100 when it is below 200.
std::vector<int> valueAxisLabels(const BarChartAxis& axis);

// The colour of the level line at a value: blue at the low limit, green at the mean, red at the
// high limit, tested in that order; none at every other value.
std::optional<QColor> levelLineColor(int value, int low, int mean, int high);
// The level label at a value, tested high, mean, low; none at every other value.
enum class LevelLabel { high, mean, low };
std::optional<LevelLabel> levelLabelAt(int value, int low, int mean, int high);
// The margin that separates the high label (below it) and the low label (above it) from the mean:
// 10, doubled below a screen height of 800, none above 1250.
double levelLabelMargin(double screenHeight);

// One half of a bar graph: for each channel of its table a group of two bars (left-side and
// right-side reading) against the patient's normal band, with its title strips, level lines and
// the decorations of its graph type.
class GraphBarChart {
public:
  struct Inputs {
    bool isLeftGraph = true;  // always true for byElement
    std::shared_ptr<const GetBarData> barData;  // compared by identity
    GraphType graphType = GraphType::baseline;
    GraphSize customGraphSize = GraphSize::medium;
    double measurementScale = 200;  // the tenant's "measurement_scale"
    ScreenScale screen;
    bool operator==(const Inputs&) const = default;
  };

  // Where everything of a chart lies in its box.
  struct Layout {
    QRectF box;
    QRectF plot;  // the bars' area: the box without the title strips that are shown
    bool leftTitles = false, rightTitles = false, topTitles = false, bottomTitles = false;
    BarChartAxis axis;
    BarChartSizes sizes;
    // Per bar group the left x of its first bar; the second bar starts barWidth + barSpacing on.
    std::vector<double> groupLeft;

    double yOf(double value) const;
    double groupWidth() const { return 2 * sizes.barWidth + sizes.barSpacing; }
    double groupCentre(int group) const { return groupLeft[group] + groupWidth() / 2; }
    // The bar of a group's side (0 left, 1 right) at a value (clamped to the axis).
    QRectF barRect(int group, int side, double value) const;
  };

  static constexpr double sideStrip = 30;  // the value and level strips
  static constexpr double topStrip = 25;
  static constexpr double bottomStrip = 30;
  static constexpr double touchSlop = 4;

  static Layout layout(const QRectF& box, const Inputs& inputs);
  // The bar group under a point: a bar's rectangle grown by the touch slop on every side holds it.
  static std::optional<int> barGroupAt(const QRectF& box, const Inputs& inputs, QPointF point);

  // The bottom centres of a group's L and R labels: the two padded labels (1 right of "L", 10
  // left of "R") spread with equal space around them across the group, at the plot's foot.
  static std::pair<QPointF, QPointF> sideLabelFeet(const Layout& layout, int group, const LeftRightSmallText& left,
                                                   const LeftRightSmallText& right);

  // The chart's bars in group order: the left-side and right-side lists of this chart.
  static std::span<const BarData> leftSideBars(const Inputs& inputs);
  static std::span<const BarData> rightSideBars(const Inputs& inputs);

  static void paint(QPainter& painter, const QRectF& box, const Inputs& inputs);
};

}  // namespace vx::graph
