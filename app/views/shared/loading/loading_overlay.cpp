/*
 * Builds a card with a spinner and a label once, then shows and hides it over a layer whose input
 * it blocks meanwhile. The shown_ flag ties the blocking to the first show and the matching hide,
 * so repeated calls do not block or unblock twice.
 */
#include "views/shared/loading/loading_overlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/overlays/input_block.h"
#include "views/shared/overlays/card.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
LoadingOverlay::LoadingOverlay(QWidget* blocked, QWidget* parent) : QWidget(parent), blocked_(blocked) {
  setObjectName(QStringLiteral("loadingOverlay"));
  setAttribute(Qt::WA_NoSystemBackground);
  card_ = new Card(this);
  card_->setObjectName(QStringLiteral("loadingOverlay.card"));
  auto* column = new QVBoxLayout(card_);
  column->setContentsMargins(theme::cardPadding, theme::cardPadding, theme::cardPadding, theme::cardPadding);
  column->setSpacing(theme::cardSpacing);
  indicator_ = new LoadIndicator(std::nullopt, card_);
  // Equal minimum and maximum sizes make LoadIndicator fill this size instead of keeping to its
  // own 36.
  indicator_->setFixedSize(theme::loadingIndicatorSize, theme::loadingIndicatorSize);
  column->addWidget(indicator_, 0, Qt::AlignHCenter);
  label_ = new QLabel(card_);
  label_->setObjectName(QStringLiteral("loadingOverlay.text"));
  label_->setAlignment(Qt::AlignCenter);
  label_->setFont(theme::font(theme::bodyFontSize + 2));
  column->addWidget(label_, 0, Qt::AlignHCenter);

  auto* center = new QVBoxLayout(this);
  center->addStretch();
  center->addWidget(card_, 0, Qt::AlignHCenter);
  center->addStretch();
  // An explicit hide keeps the overlay from appearing along with its parent when that is first
  // shown.
  QWidget::hide();
}

QString LoadingOverlay::text() const { return label_->text(); }

void LoadingOverlay::show(const QString& text) {
  label_->setText(text);
  setAccessibleName(text);
  // A second show while the overlay is up only changes the text.
  if (!shown_) {
    shown_ = true;
    setInputBlocked(blocked_, true);
  }
  QWidget::show();
  setFocus();
}

// QWidget::hide is not virtual, so calling it through a QWidget pointer would skip this method and
// leave the layer blocked.
void LoadingOverlay::hide() {
  if (shown_) {
    shown_ = false;
    setInputBlocked(blocked_, false);
  }
  QWidget::hide();
}

void LoadingOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), dialogBarrierColor);
}

// An accepted press stops here; QWidget's default would ignore it and let it travel on to the
// parent.
void LoadingOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace vx::views
