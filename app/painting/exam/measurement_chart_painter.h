#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace vx::exam {

// The live chart of the readings of the point being measured: one smooth line, without overshoot
// between its points, over a faintly filled area, in a box with a thin grey border and rounded
// corners. The horizontal axis runs from 0 to 30 and the vertical axis from 0 to 200; a value above
// the top is cut off at the box's edge.
class MeasurementChartPainter {
public:
  static constexpr double maxX = 30;
  static constexpr double maxY = 200;
  static constexpr double lineWidth = 1.5;
  static constexpr double cornerRadius = 3;
  static constexpr double borderWidth = 1;

  struct Inputs {
    QList<QPointF> points;  // in chart units
    bool operator==(const Inputs&) const = default;
  };

  // The chart's points of a list of readings, oldest first: (i, reading i) from the oldest up to
  // the third-newest; the two newest are left out, so fewer than three readings draw nothing and
  // a full list of 33 fills the width.
  static QList<QPointF> graphData(const QList<int>& readings);

  // Where a chart point lies in `plot`.
  static QPointF toPlot(QPointF value, const QRectF& plot);
  // The line through `points` (already in plot coordinates): cubic pieces whose tangents keep
  // every piece between its two end values.
  static QPainterPath curve(const QList<QPointF>& points);

  static void paint(QPainter& painter, const QRectF& box, const Inputs& inputs);
};

}  // namespace vx::exam
