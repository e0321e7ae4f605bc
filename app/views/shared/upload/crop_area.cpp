/*
 * Keeps the selection in the photo's own pixels and converts only at the edges: mouse points come
 * in through toImage(), and painting scales the selection back onto imageRect(). A press records
 * the start point and the selection of that moment. Later left-button moves work from those two
 * values, so rounding does not add up during a drag, and setSelection() clips the result to the
 * photo.
 */
#include "views/shared/upload/crop_area.h"

#include <QBuffer>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <stdexcept>

#include "utils/constants/colors.h"

namespace vx::views {

CropArea::CropArea(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {
  setObjectName(QStringLiteral("imageUploadCanvas.cropArea"));
  setAccessibleName(tr("Crop area"));
  setCursor(Qt::CrossCursor);
  // A tenth is left free on each side: a 1000x600 photo starts with 800x480 at (100, 60).
  const int mx = image_.width() / 10, my = image_.height() / 10;
  selection_ = image_.rect().adjusted(mx, my, -mx, -my);
}

void CropArea::setSelection(const QRect& r) {
  selection_ = r.intersected(image_.rect());
  update();
}

QRectF CropArea::imageRect() const {
  if (image_.isNull()) return {};
  const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
  return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

// Undoes the fit: a 400x200 photo in a 200x200 view is drawn 200x100 at (0, 50), so view point
// (100, 100) gives photo pixel (200, 100). Points beside the photo give coordinates outside it.
QPointF CropArea::toImage(QPointF p) const {
  const QRectF r = imageRect();
  if (r.isEmpty()) return {};
  return QPointF((p.x() - r.left()) * image_.width() / r.width(), (p.y() - r.top()) * image_.height() / r.height());
}

QByteArray CropArea::crop() const {
  if (image_.isNull() || selection_.isEmpty()) throw std::runtime_error("Nothing to crop");
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  if (!image_.copy(selection_).save(&buffer, "PNG")) throw std::runtime_error("The cropped photo could not be encoded");
  return out;
}

void CropArea::mousePressEvent(QMouseEvent* event) {
  pressAt_ = toImage(event->position());
  pressSelection_ = selection_;
  moving_ = selection_.contains(pressAt_.toPoint());
}

void CropArea::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPointF at = toImage(event->position());
  if (moving_) {
    QRect moved = pressSelection_.translated((at - pressAt_).toPoint());
    // Clamped before setSelection(), whose clipping would shrink a selection pushed over the
    // border: 800 wide in 1000 keeps left within 0 to 200.
    moved.moveLeft(std::clamp(moved.left(), 0, std::max(0, image_.width() - moved.width())));
    moved.moveTop(std::clamp(moved.top(), 0, std::max(0, image_.height() - moved.height())));
    setSelection(moved);
  } else {
    setSelection(QRectF(pressAt_, at).normalized().toRect());
  }
}

void CropArea::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF r = imageRect();
  p.drawImage(r, image_);
  if (r.isEmpty()) return;
  const double sx = r.width() / image_.width(), sy = r.height() / image_.height();
  const QRectF sel(r.left() + selection_.left() * sx, r.top() + selection_.top() * sy, selection_.width() * sx,
                   selection_.height() * sy);
  // The path's default odd-even fill leaves the inner rectangle unshaded.
  QPainterPath shade;
  shade.addRect(r);
  shade.addRect(sel);
  p.fillPath(shade, cropShadeColor);
  p.setPen(QPen(Qt::white, 2));
  p.drawRect(sel);
}

}  // namespace vx::views
