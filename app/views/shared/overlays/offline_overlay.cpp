#include "views/shared/overlays/offline_overlay.h"

#include "utils/connectivity/no_internet_controller.h"
#include "views/shared/overlays/input_block.h"

namespace vx::views {

OfflineOverlay::OfflineOverlay(QWidget* blocked, QWidget* screen, QWidget* parent)
    : QWidget(parent), blocked_(blocked), screen_(screen) {
  setObjectName(QStringLiteral("offlineOverlay"));
  screen_->setParent(this);
  hide();
  subscription_ = noInternetController().screenVisibleChange().listen(this, [this](bool visible) { follow(visible); });
}

OfflineOverlay::~OfflineOverlay() {
  if (subscription_) subscription_->cancel();
  if (up_) setInputBlocked(blocked_, false);
}

void OfflineOverlay::follow(bool visible) {
  if (visible == up_) return;
  up_ = visible;
  setInputBlocked(blocked_, visible);
  setVisible(visible);
  if (visible) {
    raise();
    screen_->setFocus();
  }
}

void OfflineOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  screen_->setGeometry(rect());
}

}  // namespace vx::views
