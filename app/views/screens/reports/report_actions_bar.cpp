/*
 * Paints the report's action buttons by hand and lines them up at the right end of a bar. The bar
 * takes its state through setInputs, which reduces it to two flags for an export button, available
 * and busy, and to availability alone for Cancel. Neither flag disables a button in Qt's sense, so
 * clicks still arrive and the click handlers check available() before they run a callback.
 */
#include "views/screens/reports/report_actions_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "utils/constants/colors.h"
#include "utils/sqlite/database_settings.h"
#include "views/screens/reports/reports_workspace_strings.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/text/app_text_style.h"

namespace vx::views::reports {

namespace t = text::workspace;

namespace {

// SourceIn keeps the fill only where the image has alpha and scales it by that alpha: with a
// half-transparent color, an opaque pixel ends at alpha 0.5 and a clear one stays clear. The
// caller's image is not changed.
QImage tinted(const QImage& image, QColor color) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&out);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(out.rect(), color);
  return out;
}

}  // namespace

ReportActionButton::ReportActionButton(const QString& iconAsset, const QString& label, QWidget* parent)
    : QAbstractButton(parent) {
  setText(label);
  setAccessibleName(label);
  setFixedSize(buttonWidth, buttonHeight);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  icon_ = QImage(assetFilePath(iconAsset));
  QColor dim = slateColor;
  dim.setAlphaF(dimmedOpacity);
  // QPainter cannot paint on a null image, so an icon that failed to load gets no dimmed copy;
  // paintEvent then draws the label alone.
  if (!icon_.isNull()) dimmedIcon_ = tinted(icon_, dim);
  spinner_ = new LoadIndicator(2.0, this);
  // The same box paintEvent uses for the icon, 15 pixels from the left: (50 - 20) / 2 = 15.
  spinner_->setGeometry((buttonWidth - iconSide) / 2, 0, iconSide, iconSide);
  spinner_->hide();
}

void ReportActionButton::setAvailable(bool available) {
  if (available_ == available) return;
  available_ = available;
  update();
}

void ReportActionButton::setBusy(bool busy) {
  if (busy_ == busy) return;
  busy_ = busy;
  spinner_->setVisible(busy);
  update();
}

void ReportActionButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The button of the running export is unavailable too, yet keeps its label at full strength
  // because busy wins here.
  const bool dimmed = !available_ && !busy_;
  const QRect iconBox((buttonWidth - iconSide) / 2, 0, iconSide, iconSide);
  if (!busy_) {
    const QImage& icon = dimmed ? dimmedIcon_ : icon_;
    if (!icon.isNull()) painter.drawImage(iconBox, icon);
  }
  QFont f = AppTextStyle::h3({.fontWeight = 600}).font();
  painter.setFont(f);
  QColor color = slateColor;
  if (dimmed) color.setAlphaF(dimmedOpacity);
  painter.setPen(color);
  painter.drawText(QRect(0, iconSide + labelGap, buttonWidth, buttonHeight - iconSide - labelGap),
                   Qt::AlignHCenter | Qt::AlignTop, text());
  if (hasFocus()) {
    painter.setPen(QPen(secondaryColor, 1));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  }
}

ReportActionsBar::ReportActionsBar(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks)) {
  setObjectName(QStringLiteral("reportActions"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch();
  cancel_ = new ReportActionButton(QStringLiteral("assets/images/icons/close.png"), t::cancel, this);
  cancel_->setObjectName(QStringLiteral("reportActions.cancel"));
  connect(cancel_, &QAbstractButton::clicked, this, [this] {
    if (cancel_->available() && callbacks_.onCancel) callbacks_.onCancel();
  });
  row->addWidget(cancel_);
  struct Spec {
    ReportExportAction action;
    const char* icon;
    QString label;
    const char* name;
  };
  const Spec specs[] = {
      {ReportExportAction::print, "assets/images/icons/printer.png", t::print, "reportActions.print"},
      {ReportExportAction::pdf, "assets/images/icons/pdf.png", t::pdf, "reportActions.pdf"},
      {ReportExportAction::email, "assets/images/icons/email.png", t::email, "reportActions.email"},
  };
  for (const Spec& spec : specs) {
    auto* button = new ReportActionButton(QString::fromLatin1(spec.icon), spec.label, this);
    button->setObjectName(QString::fromLatin1(spec.name));
    // Copied because the handler outlives specs, which ends with the constructor.
    const ReportExportAction action = spec.action;
    connect(button, &QAbstractButton::clicked, this, [this, button, action] {
      // A dimmed button takes the tap and does nothing.
      if (button->available() && callbacks_.onAction) callbacks_.onAction(action);
    });
    row->addWidget(button);
    // The enum's value is the index here, in button() and in setInputs, so the three values must
    // stay 0 to 2.
    buttons_[int(spec.action)] = button;
  }
}

ReportActionButton* ReportActionsBar::button(ReportExportAction action) const { return buttons_[int(action)]; }

void ReportActionsBar::setInputs(Inputs inputs) {
  cancel_->setAvailable(inputs.canCancel && bool(callbacks_.onCancel));
  // During a PDF export all three become unavailable and just the PDF button is busy. Cancel does
  // not depend on the running export.
  for (int i = 0; i < 3; ++i) {
    buttons_[i]->setAvailable(inputs.enabled && !inputs.runningAction);
    buttons_[i]->setBusy(inputs.runningAction && int(*inputs.runningAction) == i);
  }
}

}  // namespace vx::views::reports
