#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

namespace vx::graph {

// The L/R label at the foot of a bar, with the override marker above it.
struct LeftRightSmallText {
  QString side;  // "L" or "R"
  double value = 0;  // the bar's value
  bool overridden = false;

  static constexpr double fontSize = 9;
  // Below this value the marker is lifted above the bar, at or above it stands inside the bar.
  static constexpr double insideBarValue = 15;

  // The label's size: as wide as its letter (or marker), as high as its column.
  QSizeF size() const;
  // Draws the column with its bottom centre at `bottomCentre`.
  void paint(QPainter& painter, QPointF bottomCentre) const;
  // The marker's box when overridden.
  std::optional<QRectF> markerRect(QPointF bottomCentre) const;
};

}  // namespace vx::graph
