/*
 * Small widgets shared by the wizard's views: a close icon, a message with a retry button and a
 * step name with moving dots. The icon belongs to no layout, so its owner calls place() after a
 * resize or a change of content. The dots run on a timer that tick() re-arms each time and the
 * destructor cancels.
 */
#include "views/screens/setup_wizard/setup_wizard_parts.h"

#include <QPainter>
#include <QVBoxLayout>

#include "platform/platform_services.h"
#include "platform/window_manager.h"
#include "views/screens/setup_wizard/setup_wizard_strings.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/icons/kit_icon.h"
#include "views/shared/strings/kit_strings.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

SetupCloseButton::SetupCloseButton(QWidget* parent) : QAbstractButton(parent) {
  setObjectName(QStringLiteral("setup.close"));
  setAccessibleName(strings::closeApplication);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // No layout sizes this button, and place() needs its width.
  resize(sizeHint());
  connect(this, &QAbstractButton::clicked, this, [] {
    auto* registry = platform::services();
    // Without a service registry or a window manager, a click does nothing.
    if (auto* window = registry ? registry->windowManager() : nullptr) window->close();
  });
}

void SetupCloseButton::place() {
  if (!parentWidget()) return;
  // In a parent 560 px wide the left edge lands at 560 - 15 - 18 = 527, and the top at 15. Raising
  // it keeps the icon above content added later, which would otherwise cover it and take its
  // clicks.
  move(parentWidget()->width() - edgeGap - width(), edgeGap);
  raise();
}

void SetupCloseButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintGlyph(p, KitGlyph::clear, QRectF(rect()), primaryColor);
}

SetupSupportMessage::SetupSupportMessage(const QString& message, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("setup.supportMessage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(theme::space::xxl, theme::space::xxl, theme::space::xxl, theme::space::xxl);
  column->setSpacing(0);
  // This stretch and its twin at the end share the spare height, which centres the text and button
  // vertically.
  column->addStretch();
  message_ = AppText::body(message, {.textAlign = Qt::AlignHCenter}, this);
  message_->setObjectName(QStringLiteral("setup.supportMessage.text"));
  column->addWidget(message_);
  column->addSpacing(theme::space::l);
  retry_ = new AppButton(ButtonType::primary, {.text = strings::retry, .onPressed = std::move(onRetry)}, this);
  retry_->setObjectName(QStringLiteral("setup.retry"));
  column->addWidget(retry_, 0, Qt::AlignHCenter);
  column->addStretch();
}

SetupStepNameWithDots::SetupStepNameWithDots(const QString& stepName, QWidget* parent)
    : QWidget(parent), stepName_(stepName) {
  setObjectName(QStringLiteral("setup.stepName"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  text_ = AppText::caption(QString(), {.fontWeight = 500, .textAlign = Qt::AlignHCenter}, this);
  column->addWidget(text_);
  showText();
  timer_ = clock().schedule(dotInterval, this, [this] { tick(); });
}

SetupStepNameWithDots::~SetupStepNameWithDots() {
  if (timer_) clock().cancel(timer_);
}

// The dot count and the timer are left alone, so setting the same name again with each answer does
// not disturb the rhythm.
void SetupStepNameWithDots::setStepName(const QString& stepName) {
  stepName_ = stepName;
  showText();
}

QString SetupStepNameWithDots::shownText() const { return text_->text(); }

void SetupStepNameWithDots::tick() {
  // Counts 0, 1, 2, 3 and back to 0, so a full round takes 4 * 450 = 1800 ms.
  dots_ = (dots_ + 1) % 4;
  showText();
  timer_ = clock().schedule(dotInterval, this, [this] { tick(); });
}

void SetupStepNameWithDots::showText() { text_->setText(stepName_ + QString(dots_, QLatin1Char('.'))); }

}  // namespace vx::views
