#include "views/shared/status/no_internet_screen.h"

#include <QVBoxLayout>

#include "platform/app_lifecycle.h"
#include "utils/spawn.h"
#include "views/shared/status/no_internet_view.h"

namespace vx::views {

NoInternetScreen::NoInternetScreen(QWidget* parent) : QWidget(parent), lifecycle_(&platform::appLifecycle()) {
  setObjectName(QStringLiteral("noInternetScreen"));
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  view_ = noInternetWidget(reason_, restored_, this);
  layout->addWidget(view_);
  connect(lifecycle_, &platform::AppLifecycle::stateChanged, this, [this] { updateChecks(); });
  follow();
}

NoInternetScreen::~NoInternetScreen() {
  for (const auto& s : {reasonSubscription_, restoredSubscription_})
    if (s) s->cancel();
  if (timer_) clock().cancel(timer_);
}

void NoInternetScreen::follow() {
  // The watch may install itself after this page was made (the root view makes it at start);
  // the page then follows it from its first show.
  if (status_ || !offlineStatus()) return;
  status_ = offlineStatus();
  reasonSubscription_ = status_->offlineReasonChange().listen(this, [this](OfflineReason r) { display(r, restored_); });
  restoredSubscription_ = status_->restoredChange().listen(this, [this](bool restored) { display(reason_, restored); });
}

void NoInternetScreen::display(OfflineReason reason, bool restored) {
  reason_ = reason;
  restored_ = restored;
  // A page not on screen yet takes the values as they are; a shown one cross-fades.
  view_->setState(reason_, restored_, isVisible());
}

void NoInternetScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  follow();
  updateChecks();
}

void NoInternetScreen::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  updateChecks();
}

void NoInternetScreen::updateChecks() {
  const bool wanted = isVisible() && lifecycle_->isActive();
  if (wanted == checking_) return;
  checking_ = wanted;
  if (!wanted) {
    if (timer_) clock().cancel(timer_);
    timer_ = 0;
    return;
  }
  check();
}

void NoInternetScreen::check() {
  timer_ = clock().schedule(checkInterval, this, [this] {
    timer_ = 0;
    if (checking_) check();
  });
  if (status_) spawn(status_->checkRecovery());
}

}  // namespace vx::views
