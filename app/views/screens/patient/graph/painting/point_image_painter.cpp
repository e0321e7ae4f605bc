/*
 * Draws a picture with a round marker over it. Both take their factor from scaleFor for the same
 * size, so the marker keeps its place on the picture when the size changes.
 */
#include "views/screens/patient/graph/painting/point_image_painter.h"

#include <algorithm>

#include "utils/constants/colors.h"

namespace vx::views {

double PointImagePainter::scaleFor(const PointCoord* coord, QSizeF size) {
  if (!coord || !coord->image) return 1;
  const auto& picture = *coord->image;
  // Missing or non-positive dimensions give a factor of 1, which also avoids dividing by zero.
  if (!picture.width || !picture.height || *picture.width <= 0 || *picture.height <= 0) return 1;
  return std::min(size.width() / *picture.height, size.height() / *picture.width);
}

std::optional<PointMarker> PointImagePainter::marker(QSizeF size) const {
  // Only the width is required, as it sets the radius; a missing height or centre counts as 0.
  if (!coord_ || !coord_->target_width) return std::nullopt;
  const double s = scaleFor(coord_, size);
  // With s = 0.5, width 40, height 20 and centre (60, 100), the marker is at (30, 55) with radius
  // 10.
  const double tw = *coord_->target_width;
  const double th = coord_->target_height.value_or(0);
  const double cx = coord_->center_x.value_or(0);
  const double cy = coord_->center_y.value_or(0);
  // The target's top-left corner moved by half the target width right and down.
  return PointMarker{.centre = QPointF(cx * s, (cy - th / 2 + tw / 2) * s), .radius = tw / 2 * s};
}

void PointImagePainter::paint(QPainter& painter, QSizeF size) const {
  const double s = scaleFor(coord_, size);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (picture_ && !picture_->isNull()) {
    painter.save();
    // Source mode replaces the pixels beneath, transparency included; the inner save and restore
    // keep it and the scaling away from the marker.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.scale(s, s);
    painter.drawImage(QPointF(0, 0), *picture_);
    painter.restore();
  }
  if (const auto dot = marker(size)) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(popoverColor.markerRim, rimWidth));
    painter.drawEllipse(dot->centre, dot->radius, dot->radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(popoverColor.marker);
    painter.drawEllipse(dot->centre, dot->radius, dot->radius);
  }
  painter.restore();
}

}  // namespace vx::views
