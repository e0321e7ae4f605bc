/*
 * Passes paint events to a stored function and, when given a second function from width to height,
 * answers the layouts' size questions with it.
 */
#include "views/screens/patient/graph/views/painted_graph.h"

#include <QPainter>

namespace vx::views::graphs {

PaintedGraph::PaintedGraph(QWidget* parent) : QWidget(parent) {}

void PaintedGraph::setPaint(Paint paint) {
  paint_ = std::move(paint);
  update();
}

void PaintedGraph::setHeightForWidth(std::function<int(int)> heightForWidth) {
  heightForWidth_ = std::move(heightForWidth);
  QSizePolicy policy = sizePolicy();
  // An empty function converts to false and turns the policy flag off again.
  policy.setHeightForWidth(bool(heightForWidth_));
  setSizePolicy(policy);
  updateGeometry();
}

int PaintedGraph::heightForWidth(int width) const {
  return heightForWidth_ ? heightForWidth_(width) : QWidget::heightForWidth(width);
}

QSize PaintedGraph::sizeHint() const {
  if (!heightForWidth_) return QWidget::sizeHint();
  // The width can still be 0 here, so the function is asked for at least 1.
  const int width = std::max(this->width(), 1);
  return {width, heightForWidth_(width)};
}

QSize PaintedGraph::minimumSizeHint() const {
  if (!heightForWidth_) return QWidget::minimumSizeHint();
  // Lets layouts shrink the drawing below its hint.
  return {0, 0};
}

void PaintedGraph::paintEvent(QPaintEvent*) {
  if (!paint_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  paint_(p, QRectF(rect()));
}

}  // namespace vx::views::graphs
