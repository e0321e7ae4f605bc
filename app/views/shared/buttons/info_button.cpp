/*
 * Turns a click into a card shown by the window's modal host, and passes the card's request to
 * close back to that same host. The card is a header of fixed height above a scrolling body, which
 * is either the caller's view or rendered Markdown. Its geometry is worked out in two places from
 * the same constants: sizeHint() predicts the heights for a width, and placeHeader() positions the
 * header's children at the width really given. A change to one needs the same change in the other,
 * or the body gets too little or too much room.
 */
#include "views/shared/buttons/info_button.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "utils/constants/colors.h"
#include "views/shared/accessibility/kit_accessible.h"
#include "views/shared/markdown/markdown_view.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/modal_host_of.h"
#include "views/shared/strings/kit_strings.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace {

// The popup: the header padded 20 at the sides and 10 at the top, 5 of space, and the body
// padded 20 at the sides and below; it keeps 40 from the window's sides and 24 from its top and
// bottom.
constexpr int sidePadding = 20;
constexpr int headerTop = 10;
constexpr int titleTop = 10;
constexpr int headerGap = 5;
constexpr int bodyBottom = 20;
constexpr int closeIconSize = 20;
constexpr int closeButtonSize = 28;
constexpr int insetX = 40;
constexpr int insetY = 24;
constexpr double surfaceOpacity = 0.96;

class CloseButton final : public QAbstractButton {
public:
  explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(closeButtonSize, closeButtonSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Makes Qt repaint on enter and leave, which the underMouse() test in paintEvent() relies on.
    setAttribute(Qt::WA_Hover);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || isDown() || hasFocus()) {
      p.setPen(Qt::NoPen);
      p.setBrush(isDown() ? infoButtonPressedWashColor : hoverWashColor);
      p.drawEllipse(QRectF(rect()));
    }
    // (28 - 20) / 2 = 4, so the cross keeps 4 px on each side.
    const double offset = (closeButtonSize - closeIconSize) / 2.0;
    paintGlyph(p, KitGlyph::clear, QRectF(offset, offset, closeIconSize, closeIconSize), InfoPopup::closeColor);
  }
};

}  // namespace

InfoButton::InfoButton(Options options, QWidget* parent) : QAbstractButton(parent), options_(std::move(options)) {
  installKitAccessibility();
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  // Read from options_, because the parameter has been moved from by now.
  setAccessibleName(options_.title.value_or(strings::info));
  connect(this, &QAbstractButton::clicked, this, &InfoButton::openPopup);
}

QSize InfoButton::sizeHint() const {
  // Rounded up so that a fractional icon is not cut: 17 gives 17, 17.5 gives 18.
  const int side = int(std::ceil(options_.iconSize));
  return QSize(side, side);
}

void InfoButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const double side = options_.iconSize;
  paintGlyph(p, options_.icon, QRectF((width() - side) / 2, (height() - side) / 2, side, side), iconColor());
}

// Without a modal host nothing opens and content is not called. A content function that returns
// null falls back to the Markdown text, and a missing text gives an empty view.
void InfoButton::openPopup() {
  ModalHost* host = modalHostOf(this);
  if (!host) return;
  QWidget* body = options_.content ? options_.content() : nullptr;
  if (!body) body = new MarkdownView(options_.text.value_or(QString()));
  auto* popup = new InfoPopup(options_.title, body, options_.minWidth);
  popup->setObjectName(QStringLiteral("infoButton.popup"));
  // The lambda closes the popup it was made for, not popup_, which a later call may have replaced.
  connect(popup, &InfoPopup::closeRequested, host, [host, popup] { host->close(popup); });
  // A QPointer, so popup() turns null by itself once the popup is destroyed.
  popup_ = popup;
  host->open(popup, ModalOptions{.barrierColor = barrierColor, .barrierDismissible = true});
}

// The body must not be null. It ends up inside the scroll area and is destroyed with the popup.
InfoPopup::InfoPopup(const std::optional<QString>& title, QWidget* body, double minWidth, QWidget* parent)
    : QWidget(parent), minWidth_(minWidth), body_(body) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAccessibleName(title.value_or(strings::info));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The header stacks the title (10 from its top) and the close button at its right.
  header_ = new QWidget(this);
  if (title) {
    title_ = AppText::h2(*title, {.caseType = AppTextCaseType::none}, header_);
    title_->setObjectName(QStringLiteral("infoButton.title"));
  }
  close_ = new CloseButton(header_);
  close_->setObjectName(QStringLiteral("infoButton.close"));
  close_->setAccessibleName(strings::close);
  connect(close_, &QAbstractButton::clicked, this, &InfoPopup::closeRequested);
  column->addWidget(header_);
  column->addSpacing(headerGap);

  auto* padded = new QWidget;
  auto* paddedColumn = new QVBoxLayout(padded);
  paddedColumn->setContentsMargins(sidePadding, 0, sidePadding, bodyBottom);
  // A name the caller gave its own view is kept.
  body_->setObjectName(body_->objectName().isEmpty() ? QStringLiteral("infoButton.body") : body_->objectName());
  paddedColumn->addWidget(body_);
  // Takes the spare height, so a short body stays at the top.
  paddedColumn->addStretch();
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // The content follows the viewport's width, so text wraps; sideways scrolling is off.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll_->setWidget(padded);
  // The card shows through.
  scroll_->viewport()->setAutoFillBackground(false);
  // QScrollArea::setWidget() switches this on, so it has to be cleared after that call.
  padded->setAutoFillBackground(false);
  column->addWidget(scroll_, 1);
  // The header has no layout of its own: its height comes from this call alone, and it needs one
  // before the first resize.
  placeHeader();
}

// Without a title, a body 300 wide gives 300 + 2 * 20 = 340; in a window 360 wide this shrinks to
// 360 - 2 * 40 = 280, leaving 240 for the body. The height is then 38 for the header, 5, the
// body's height at 240, and 20.
QSize InfoPopup::sizeHint() const {
  const QWidget* host = parentWidget();
  const int titleWidth = title_ ? title_->sizeHint().width() + closeButtonSize : closeButtonSize;
  const int bodyWidth = std::max({body_->sizeHint().width(), body_->minimumSize().width(), 0});
  const int natural = std::max(bodyWidth, titleWidth) + 2 * sidePadding;
  // The upper limit is applied last, so it wins over a larger minWidth_.
  int width = std::min(std::max(natural, int(std::ceil(minWidth_))), InfoButton::maxPopupWidth);
  if (host) width = std::min(width, host->width() - 2 * insetX);
  const int inner = std::max(1, width - 2 * sidePadding);
  int headerHeight = headerTop + closeButtonSize;
  if (title_)
    headerHeight = std::max(headerHeight, headerTop + titleTop + title_->heightForWidth(inner - closeButtonSize));
  const int bodyHeight = body_->hasHeightForWidth() ? body_->heightForWidth(inner) : body_->sizeHint().height();
  int height = headerHeight + headerGap + bodyHeight + bodyBottom;
  // When this cuts the height, the scroll area gets less and the body scrolls.
  if (host) height = std::min(height, host->height() - 2 * insetY);
  return QSize(width, height);
}

QSize InfoPopup::minimumSizeHint() const { return QSize(0, 0); }

void InfoPopup::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeHeader();
}

// In a popup 500 wide the title gets 460 - 28 = 432 and ends at 452, just where the close button
// begins. A title up to 18 high leaves the header at 38; a taller or wrapped one makes it grow.
void InfoPopup::placeHeader() {
  const int inner = width() - 2 * sidePadding;
  int height = headerTop + closeButtonSize;
  if (title_) {
    const int titleWidth = std::max(1, inner - closeButtonSize);
    const int titleHeight = title_->heightForWidth(titleWidth);
    title_->setGeometry(sidePadding, headerTop + titleTop, titleWidth, titleHeight);
    height = std::max(height, headerTop + titleTop + titleHeight);
  }
  close_->move(width() - sidePadding - closeButtonSize, headerTop);
  header_->setFixedHeight(height);
}

void InfoPopup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
  QColor surface = whiteColor;
  surface.setAlphaF(float(surfaceOpacity));
  p.fillPath(card, surface);
  // The border lies inside the edge.
  const double inset = borderWidth / 2;
  p.setPen(QPen(borderColor, borderWidth));
  p.setBrush(Qt::NoBrush);
  // Half the pen's width inward, the radius shrinks by the same amount and the border stays
  // concentric with the card.
  p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius - inset, cornerRadius - inset);
}

}  // namespace vx::views
