/*
 * Turns mouse and wheel input into a new scale and translation in the controller, and paints the
 * drawing through them. The handlers do not repaint themselves: the controller's changed signal
 * does, so a change made by other code that shares the controller shows up as well. dragFrom_ is
 * set only while a drag is under way.
 */
#include "views/shared/images/pan_zoom_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace vx::views {

PanZoomView::PanZoomView(std::shared_ptr<providers::TransformController> controller, Paint paint, Options options,
                         QWidget* parent)
    : QWidget(parent), controller_(std::move(controller)), paint_(std::move(paint)), options_(options) {
  // Without a controller from the caller the view makes its own, so the rest of the code can use
  // it unchecked.
  if (!controller_) controller_ = std::make_shared<providers::TransformController>();
  connect(controller_.get(), &providers::TransformController::changed, this, qOverload<>(&QWidget::update));
  if (options_.pan) setCursor(Qt::OpenHandCursor);
}

QSizeF PanZoomView::drawingSize() const { return options_.drawingSize.value_or(QSizeF(size())); }

void PanZoomView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setClipRect(rect());
  const float s = controller_->entry(0, 0);
  // Column 3 of the matrix holds the translation; the two zeros leave out shear.
  p.setTransform(QTransform(s, 0, 0, controller_->entry(1, 1), controller_->entry(0, 3), controller_->entry(1, 3)));
  if (paint_) paint_(p, drawingSize());
}

void PanZoomView::mousePressEvent(QMouseEvent* event) {
  if (options_.pan && event->button() == Qt::LeftButton) {
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
  }
  event->accept();
}

void PanZoomView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_) return;
  const QPointF by = event->position() - *dragFrom_;
  // Moves along with the pointer, so each event adds only the step since the previous one. The
  // step is in widget pixels and needs no division by the scale.
  dragFrom_ = event->position();
  controller_->setScaleAndTranslation(controller_->entry(0, 0), controller_->entry(0, 3) + by.x(),
                                      controller_->entry(1, 3) + by.y());
}

void PanZoomView::mouseReleaseEvent(QMouseEvent* event) {
  if (dragFrom_) setCursor(Qt::OpenHandCursor);
  dragFrom_.reset();
  event->accept();
}

void PanZoomView::wheelEvent(QWheelEvent* event) {
  if (!options_.zoom) {
    // Lets the event go on to the parent, such as a surrounding scroll area.
    event->ignore();
    return;
  }
  // The scale is a divisor below, so a zero or negative one is replaced by 1.
  const double s = controller_->entry(0, 0) > 0 ? controller_->entry(0, 0) : 1.0;
  // A usual wheel notch of 120 multiplies the scale by about 1.2.
  const double wanted = s * std::pow(1.0015, event->angleDelta().y());
  const double next = std::clamp(wanted, options_.minScale, options_.maxScale);
  // The drawing's point under the pointer stays under it.
  const QPointF at = event->position();
  // From scale 1 to 2 with the pointer at 100 and no translation, tx becomes -100, and drawing
  // point 100 still lands on 100. At a zoom limit next equals s and nothing moves.
  const double tx = at.x() - (at.x() - controller_->entry(0, 3)) * next / s;
  const double ty = at.y() - (at.y() - controller_->entry(1, 3)) * next / s;
  controller_->setScaleAndTranslation(next, tx, ty);
  event->accept();
}

}  // namespace vx::views
