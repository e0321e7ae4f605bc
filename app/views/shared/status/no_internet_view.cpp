#include "views/shared/status/no_internet_view.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "views/shared/animation/clock_animation.h"
#include "views/shared/status/connection_check_icon.h"
#include "views/shared/strings/kit_strings.h"

namespace vx::views {

OfflineTexts offlineTexts(OfflineReason reason, bool restored) {
  if (restored) return {strings::connectionRestoredTitle, strings::connectionRestoredMessage};
  switch (reason) {
    case OfflineReason::noNetwork: return {strings::noNetworkTitle, strings::noNetworkMessage};
    case OfflineReason::serverUnreachable: return {strings::serverUnreachableTitle, strings::serverUnreachableMessage};
    case OfflineReason::serverError: return {strings::serverErrorTitle, strings::serverErrorMessage};
  }
  return {strings::noNetworkTitle, strings::noNetworkMessage};
}

NoInternetView::NoInternetView(OfflineReason reason, bool restored, QWidget* parent)
    : QWidget(parent), reason_(reason), restored_(restored), texts_(offlineTexts(reason, restored)) {
  setObjectName(QStringLiteral("noInternet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addStretch();
  icon_ = new ConnectionCheckIcon(iconSize, restored, this);
  column->addWidget(icon_, 0, Qt::AlignHCenter);
  column->addSpacing(iconGap);
  stack_ = new QWidget(this);
  stack_->setObjectName(QStringLiteral("noInternet.texts"));
  auto* stacked = new QStackedLayout(stack_);
  stacked->setStackingMode(QStackedLayout::StackAll);
  column->addWidget(stack_);
  column->addStretch();
  crossFade_ = new ClockAnimation(std::chrono::milliseconds(crossFadeMs), 1.0, this);
  connect(crossFade_, &ClockAnimation::valueChanged, this, &NoInternetView::fade);
  current_ = makeTexts(texts_);
  stacked->addWidget(current_);
}

QWidget* NoInternetView::makeTexts(const OfflineTexts& texts) {
  auto* block = new QWidget(stack_);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // TEXT
  (void)texts;
  return block;
}

void NoInternetView::setState(OfflineReason reason, bool restored) {
  reason_ = reason;
  restored_ = restored;
  icon_->setRestored(restored);
  const OfflineTexts next = offlineTexts(reason, restored);
  if (next.title == texts_.title && next.message == texts_.message) return;
  const bool titleChanged = next.title != texts_.title;
  texts_ = next;
  auto* stacked = static_cast<QStackedLayout*>(stack_->layout());
  if (!titleChanged) {
    // Same title: the texts change in place.
    delete current_;
    current_ = makeTexts(texts_);
    stacked->addWidget(current_);
    return;
  }
  delete outgoing_;
  outgoing_ = current_;
  current_ = makeTexts(texts_);
  stacked->addWidget(current_);
  stacked->setCurrentWidget(current_);
  for (QWidget* block : {outgoing_.data(), current_.data()})
    block->setGraphicsEffect(new QGraphicsOpacityEffect(block));
  crossFade_->setValue(0);
  fade(0);
  crossFade_->forward();
}

void NoInternetView::fade(double progress) {
  if (current_)
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(current_->graphicsEffect())) effect->setOpacity(progress);
  if (outgoing_)
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(outgoing_->graphicsEffect()))
      effect->setOpacity(1 - progress);
  if (progress >= 1) {
    delete outgoing_;
    if (current_) current_->setGraphicsEffect(nullptr);
  }
}

NoInternetView* noInternetWidget(OfflineReason reason, bool restored, QWidget* parent) {
  return new NoInternetView(reason, restored, parent);
}

}  // namespace vx::views
