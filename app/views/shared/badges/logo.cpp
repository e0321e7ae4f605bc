/*
 * Draws an SVG file scaled to the widget's width and derives the preferred width from the
 * drawing's proportions.
 */
#include "views/shared/badges/logo.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

#include "utils/sqlite/database_settings.h"

namespace vx::views {

Logo::Logo(double height, QWidget* parent)
    : QWidget(parent), height_(height), renderer_(std::make_unique<QSvgRenderer>(assetFilePath(assetPath))) {
  renderer_->setAspectRatioMode(Qt::KeepAspectRatio);
}

Logo::~Logo() = default;

bool Logo::isLoaded() const { return renderer_->isValid(); }

// A 200 x 50 view box at height 40 gives 160 x 40. An unreadable drawing asks for a square.
QSize Logo::sizeHint() const {
  const QSizeF drawing = renderer_->isValid() ? renderer_->viewBoxF().size() : QSizeF(1, 1);
  const double width = drawing.height() > 0 ? height_ * drawing.width() / drawing.height() : height_;
  return QSize(int(std::ceil(width)), int(std::ceil(height_)));
}

void Logo::paintEvent(QPaintEvent*) {
  if (!renderer_->isValid()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // As wide as the box, centred upright.
  const QSizeF drawing = renderer_->viewBoxF().size();
  // A 200 x 50 drawing in a 100 x 40 box scales by 0.5 to 100 x 25, starting 7.5 down.
  const double scale = drawing.width() > 0 ? width() / drawing.width() : 1;
  const QSizeF drawn = drawing * scale;
  renderer_->render(&p, QRectF(QPointF(0, (height() - drawn.height()) / 2), drawn));
}

}  // namespace vx::views
