/*
 * Follows the controller's visibility signal. follow() changes the flag, the input block and the
 * visibility together, and it makes the screen once and keeps it for later outages.
 */
#include "views/shared/overlays/offline_overlay.h"

#include "utils/connectivity/no_internet_controller.h"
#include "views/shared/overlays/input_block.h"

namespace vx::views {

OfflineOverlay::OfflineOverlay(QWidget* blocked, std::function<QWidget*()> makeScreen, QWidget* parent)
    : QWidget(parent), blocked_(blocked), makeScreen_(std::move(makeScreen)) {
  setObjectName(QStringLiteral("offlineOverlay"));
  hide();
  subscription_ = noInternetController().screenVisibleChange().listen(this, [this](bool visible) { follow(visible); });
}

OfflineOverlay::~OfflineOverlay() {
  if (subscription_) subscription_->cancel();
  // The block is a count kept on the page, so it would outlive this overlay and leave the page
  // disabled.
  if (up_) setInputBlocked(blocked_, false);
}

void OfflineOverlay::follow(bool visible) {
  // A repeated signal must not add a second block, which a single release would not undo.
  if (visible == up_) return;
  up_ = visible;
  if (visible && !screen_) {
    screen_ = makeScreen_();
    screen_->setParent(this);
    screen_->setGeometry(rect());
    screen_->show();
  }
  setInputBlocked(blocked_, visible);
  setVisible(visible);
  if (visible) {
    raise();
    screen_->setFocus();
  }
}

void OfflineOverlay::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (screen_) screen_->setGeometry(rect());
}

}  // namespace vx::views
