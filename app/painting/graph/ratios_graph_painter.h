#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <array>
#include <optional>

#include "painting/graph/ratios_layout.h"
#include "painting/graph/semi_gauge_painter.h"

namespace vx::graph {

// The ratios graph: the Qi level, stability and yin/yang gauges in a column at the left; at the
// right the upper/lower and left/right balance texts over the body picture with its crosshair and
// the balance marker.
class RatiosGraphPainter {
public:
  struct Inputs {
    RatiosValues values;
    bool fullSize = false;  // the graphing screen: the full layout scaled to the box
    bool compact = false;  // the report block; wins over fullSize
    bool reportTemplate = false;  // texts in black instead of dark navy
    QImage bodyPicture;  // the front view of the patient's gender; null while not loaded
    bool operator==(const Inputs&) const = default;
  };

  // Where everything goes for a box (the graph's own origin at the box's top-left corner).
  struct Geometry {
    RatiosPlacement placement;
    QSizeF size;  // of the whole graph, margins included
    double textsHeight = 0;  // the two balance lines and the gap under them
    QRectF leftColumn;
    std::array<QRectF, 3> gaugeSquares;  // Qi level, stability, yin/yang
    QPointF textsTopLeft;
    QRectF body;
    QPointF markerCentre;
  };
  static Geometry geometry(const Inputs& in, std::optional<double> width, std::optional<double> height);

  // The three gauges as the values and the layout give them.
  static std::array<SemiGauge, 3> gauges(const RatiosValues& values);
  static SemiGaugeStyle gaugeStyle(const _RatiosLayout& layout);

  static void paint(QPainter& p, const QRectF& rect, const Inputs& in);
};

}  // namespace vx::graph
