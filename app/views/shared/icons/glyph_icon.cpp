#include "views/shared/icons/glyph_icon.h"

#include <QPainter>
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

}  // namespace vx::views
