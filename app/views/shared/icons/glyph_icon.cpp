#include "views/shared/icons/glyph_icon.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vx::views {

GlyphIcon::GlyphIcon(Painter painter, double size, QColor color, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)), size_(size), color_(std::move(color)) {
  setFixedSize(sizeHint());
}

QSize GlyphIcon::sizeHint() const {
  const int side = int(std::ceil(size_));
  return QSize(side, side);
}

void GlyphIcon::setPainter(Painter painter) {
  painter_ = std::move(painter);
  update();
}

void GlyphIcon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  painter_(p, QRectF(0, 0, size_, size_), color_);
}

GlyphGrid::GlyphGrid(QPainter& painter, const QRectF& box) : painter_(painter) {
  const double side = std::min(box.width(), box.height());
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.translate(box.center().x() - side / 2, box.center().y() - side / 2);
  painter_.scale(side / 24, side / 24);
}

GlyphGrid::~GlyphGrid() { painter_.restore(); }

QPainterPath openPath(std::initializer_list<QPointF> points) {
  QPainterPath path;
  if (points.size() == 0) return path;
  const QPointF* point = points.begin();
  path.moveTo(*point);
  for (++point; point != points.end(); ++point) path.lineTo(*point);
  return path;
}

QPainterPath closedPath(std::initializer_list<QPointF> corners) {
  QPainterPath path = openPath(corners);
  path.closeSubpath();
  return path;
}

}  // namespace vx::views
