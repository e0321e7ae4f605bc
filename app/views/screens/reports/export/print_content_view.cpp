/*
 * Records printed content into a QPicture once and replays it, scaled, on each paint event.
 * Setting content lays it out at the sheet width with no height limit, so the sheet becomes as
 * tall as the content; a zoom change only resizes the widget and repaints. Null content leaves an
 * empty picture and a sheet of height 0.
 */
#include "views/screens/reports/export/print_content_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace vx::pdf {

PrintContentView::PrintContentView(QWidget* parent) : QWidget(parent) {}

void PrintContentView::setContent(NodePtr content, double sheetWidth, QColor background) {
  content_ = std::move(content);
  background_ = background;
  picture_ = QPicture();
  sheet_ = QSizeF(sheetWidth, 0);
  if (content_) {
    sheet_.setHeight(content_->layout(Room{sheetWidth, unbounded}).height());
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::Antialiasing);
    content_->paint(painter, QPointF(0, 0), PaintContext{false, nullptr});
  }
  ++recordings_;
  updateGeometry();
  resize(sizeHint());
  update();
}

void PrintContentView::setZoom(double zoom) {
  if (zoom <= 0 || zoom == zoom_) return;
  zoom_ = zoom;
  updateGeometry();
  resize(sizeHint());
  update();
}

QSize PrintContentView::sizeHint() const {
  // Rounding up keeps a partial last pixel: a 595.28 point sheet at zoom 1 is 596 wide.
  return QSize(int(std::ceil(sheet_.width() * zoom_)), int(std::ceil(sheet_.height() * zoom_)));
}

void PrintContentView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), background_);
  painter.setClipRect(event->rect());
  painter.scale(zoom_, zoom_);
  painter.drawPicture(QPointF(0, 0), picture_);
}

}  // namespace vx::pdf
