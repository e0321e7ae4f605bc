#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <vector>

#include "core/graph/get_bar_data.h"
#include "painting/graph/graph_types.h"

class QPainter;

namespace vx::graph {

// The proportions of the horary round graph: the side of the clock picture, of the chart and its
// circles, the size of the value labels.
struct HoraryGraphDimensions {
  double outerSize = 0;
  double chartSize = 0;
  double labelFontSize = 0;
  bool large = false;

  static HoraryGraphDimensions largeSet() { return {470, 370, 15, true}; }
  static HoraryGraphDimensions smallSet() { return {300, 250, 11, false}; }
  // Dimensions for a box whose largest size is `maximum` (a side that is infinite or not a number
  // counts as unbounded): the smaller side (the width less 150 when large), at least 280.
  static HoraryGraphDimensions fromConstraints(QSizeF maximum, bool large);

  bool operator==(const HoraryGraphDimensions&) const = default;
};

// One level circle over the horary chart, on the sectors' own scale: a level of 200 reaches the
// chart's edge. (`value` is the level on the 0 ... 200 scale, `diameter` the chart's side, or the
// canvas width when 0.)
struct HoraryMeanCirclePainter {
  double value = 0;
  double diameter = 0;
  QColor color;

  double radius(double canvasWidth) const;
  // One hairline circle around the centre of the `canvas` square.
  void paint(QPainter& painter, const QRectF& canvas) const;
  bool shouldRepaint(const HoraryMeanCirclePainter& previous) const { return !(*this == previous); }
  bool operator==(const HoraryMeanCirclePainter&) const = default;
};

// The decoded clock pictures ("assets/svg/horary_cross_foregound.svg", drawn under the chart,
// and "assets/svg/horary_cross_background.svg", drawn over it).
struct HoraryPictures {
  QImage crossForeground;
  QImage crossBackground;
  bool operator==(const HoraryPictures&) const = default;
};

// The horary graph type in round mode: twelve sectors in the order of the horary clock, each
// filled from the centre to its reading and coloured by its state, with the low, mean and high
// circles, over the clock picture. The compact colour legend beside it is the on-screen view's.
class HoraryGraph {
public:
  struct Inputs {
    GraphSize customGraphSize = GraphSize::medium;  // only responsiveOnGraphingScreen differs
    bool showLegend = false;  // also chooses the large proportions
    std::shared_ptr<const GetBarData> barData;  // of the horary type; compared by identity
    double measurementScale = 200;
    HoraryPictures pictures;
    bool operator==(const Inputs&) const = default;
  };

  // The sectors' scale: 0 at the centre, 200 at the edge.
  static constexpr double scaleMaximum = 200;

  static HoraryGraphDimensions dimensions(const QRectF& box, const Inputs& inputs);
  // The side of the square the drawing takes.
  static double drawingSide(const HoraryGraphDimensions& dimensions) { return dimensions.outerSize + 30; }
  // A display value on the 0 ... 200 scale: doubled when the display shows half values.
  static double onFullScale(double value, double measurementScale);
  // Sector i spans [start, start + pi/6], beginning at the top and going clockwise.
  static double sectorStart(int index);
  // The radius of each value label: every label on nearly the same ring, about two thirds out.
  static std::vector<double> labelRadii(const std::vector<BarData>& bars, double chartRadius);
  // The three level circles, low, mean and high, for a chart of that side.
  static std::vector<HoraryMeanCirclePainter> levelCircles(const GetBarData& data, double measurementScale,
                                                           double chartSize);

  // The white box with the drawing centred in it.
  static void paint(QPainter& painter, const QRectF& box, const Inputs& inputs);
  // The drawing alone, centred on `centre`.
  static void graphWidget(QPainter& painter, QPointF centre, const Inputs& inputs,
                          const HoraryGraphDimensions& dimensions);
};

}  // namespace vx::graph
