#include "views/shared/capture_boundary/capture_boundary.h"

#include <QVBoxLayout>

namespace vx::views {

CaptureBoundary::CaptureBoundary(QString key, QWidget* child, QWidget* parent)
    : QWidget(parent), key_(std::move(key)), child_(child) {
  setObjectName(key_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child_) layout->addWidget(child_);
}

}  // namespace vx::views
