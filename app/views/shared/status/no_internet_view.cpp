/*
 * Shows the offline texts below the connection picture and cross-fades them when the title
 * changes. Each state gets a freshly built block of title and message, laid over the previous one
 * in a stack. One animation from 0 to 1 drives both opacities, and its end removes the old block.
 * The blocks are held by guarded pointers, which become null on deletion, so deleting one again
 * does nothing.
 */
#include "views/shared/status/no_internet_view.h"

#include <QGraphicsOpacityEffect>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "views/shared/animation/clock_animation.h"
#include "views/shared/status/connection_check_icon.h"
#include "views/shared/strings/kit_strings.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace {

// The texts' place: every block laid over the same rectangle, the full width and as high as the
// highest block needs at that width.
class TextStack final : public QWidget {
public:
  using QWidget::QWidget;
  // A child added to a parent already on screen stays hidden until show is called. No layout
  // manages the blocks, so the geometry is set by hand and the outer layout is told that the size
  // needed may have changed.
  void add(QWidget* block) {
    block->setParent(this);
    block->setGeometry(rect());
    block->show();
    updateGeometry();
  }
  QSize sizeHint() const override {
    QSize hint;
    for (const QWidget* block : blocks()) hint = hint.expandedTo(block->sizeHint());
    return hint;
  }
  bool hasHeightForWidth() const override { return true; }
  // During a cross-fade two blocks count: if they need 60 and 80 pixels at this width the answer
  // is 80, so neither is cut off.
  int heightForWidth(int width) const override {
    int height = 0;
    for (const QWidget* block : blocks())
      height = std::max(height, block->hasHeightForWidth() ? block->heightForWidth(width) : block->sizeHint().height());
    return height;
  }

protected:
  void resizeEvent(QResizeEvent*) override {
    for (QWidget* block : blocks()) block->setGeometry(rect());
  }

private:
  // Only direct children are blocks; a deeper search would also return the labels inside them and
  // stretch those over the whole area. A deleted block drops out by itself, as there is no
  // separate list.
  QList<QWidget*> blocks() const { return findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly); }
};

}  // namespace

OfflineTexts offlineTexts(OfflineReason reason, bool restored) {
  if (restored) return {strings::connectionRestoredTitle, strings::connectionRestoredMessage};
  switch (reason) {
    case OfflineReason::noNetwork: return {strings::noNetworkTitle, strings::noNetworkMessage};
    case OfflineReason::serverUnreachable: return {strings::serverUnreachableTitle, strings::serverUnreachableMessage};
    case OfflineReason::serverError: return {strings::serverErrorTitle, strings::serverErrorMessage};
  }
  // Reached only by a value outside the enumerators.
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
  stack_ = new TextStack(this);
  stack_->setObjectName(QStringLiteral("noInternet.texts"));
  column->addWidget(stack_);
  column->addStretch();
  // Starting at 1 means that no fade is under way for the first texts.
  crossFade_ = new ClockAnimation(std::chrono::milliseconds(crossFadeMs), 1.0, this);
  connect(crossFade_, &ClockAnimation::valueChanged, this, &NoInternetView::fade);
  current_ = makeTexts(texts_);
  static_cast<TextStack*>(stack_)->add(current_);
}

QWidget* NoInternetView::makeTexts(const OfflineTexts& texts) {
  auto* block = new QWidget(stack_);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* title = AppText::title(texts.title, {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, block);
  title->setObjectName(QStringLiteral("noInternet.title"));
  column->addWidget(title);
  auto* message = AppText::h2(texts.message, {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, block);
  message->setObjectName(QStringLiteral("noInternet.message"));
  column->addWidget(message);
  return block;
}

void NoInternetView::setState(OfflineReason reason, bool restored, bool animated) {
  reason_ = reason;
  restored_ = restored;
  icon_->setRestored(restored);
  const OfflineTexts next = offlineTexts(reason, restored);
  // The icon has been updated by now, as it must follow the flag in any case. Equal texts are
  // common while restored: a change of reason then alters no words, so nothing is rebuilt.
  if (next.title == texts_.title && next.message == texts_.message) return;
  const bool titleChanged = next.title != texts_.title;
  texts_ = next;
  auto* stack = static_cast<TextStack*>(stack_);
  // A new message under the same title is also swapped without a fade, even when animation is
  // asked for.
  if (!titleChanged || !animated) {
    // The texts change in place.
    delete outgoing_;
    crossFade_->setValue(1);
    delete current_;
    current_ = makeTexts(texts_);
    stack->add(current_);
    return;
  }
  // A change during a running fade drops the oldest block and lets the current one fade out, so
  // there are never more than two.
  delete outgoing_;
  outgoing_ = current_;
  current_ = makeTexts(texts_);
  stack->add(current_);
  for (QWidget* block : {outgoing_.data(), current_.data()})
    block->setGraphicsEffect(new QGraphicsOpacityEffect(block));
  crossFade_->setValue(0);
  // Sets the opacities of the new effects at once. A fresh opacity effect starts at 0.7, so
  // without this both blocks could show through each other for a moment.
  fade(0);
  crossFade_->forward();
}

// The opacities are complementary: at progress 0.25 the new texts have 0.25 and the old ones 0.75.
// At 1 the old block is deleted and the effect removed, so the remaining texts are painted
// directly again.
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
