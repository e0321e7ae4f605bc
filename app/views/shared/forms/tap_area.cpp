#include "views/shared/forms/tap_area.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QMouseEvent>

namespace vx::views {

TapArea::TapArea(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(child_);
  child_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TapArea::setChild(QWidget* child) {
  if (child == child_) return;
  delete layout()->replaceWidget(child_, child);
  delete child_;
  child_ = child;
  child_->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TapArea::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void TapArea::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  if (pressed_ && event->button() == Qt::LeftButton && inside) {
    pressed_ = false;
    emit tapped();
    return;
  }
  pressed_ = false;
}

}  // namespace vx::views
