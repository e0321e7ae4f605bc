#pragma once

// The point picture with its marker, drawn on any painter: the point preview's canvas, the body
// reference and the report pages share it. No widget here.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSizeF>
#include <optional>

#include "core/body_reference/point_coord.h"

namespace vx::views {

// The green dot on the point, in the drawing's units.
struct PointMarker {
  QPointF centre;
  double radius = 0;
};

class PointImagePainter {
public:
  static constexpr double rimWidth = 0.5;

  // Neither is owned; both may be null.
  PointImagePainter(const QImage* picture, const PointCoord* coord) : picture_(picture), coord_(coord) {}

  // The scale of the picture in a drawing of `size`: the drawing's width against the picture's
  // height and its height against the picture's width, the smaller; 1 without a picture record.
  static double scaleFor(const PointCoord* coord, QSizeF size);
  // Where the marker goes, or none without a target width.
  std::optional<PointMarker> marker(QSizeF size) const;
  // The picture at the origin at that scale (its pixels replace what is below), then the marker:
  // a thin white outline under a pure green disc, so only the rim's outer half shows.
  void paint(QPainter& painter, QSizeF size) const;

private:
  const QImage* picture_;
  const PointCoord* coord_;
};

}  // namespace vx::views
