/*
 * Paints and runs the kit's button in raised and flat kinds. The constructor lays out either a
 * given child or an icon and label, and setOnPressed stores the action and enables the button only
 * when there is one. Mouse, keyboard and programmatic clicks all meet in the clicked signal, which
 * calls press. Painting reads the type, the dimmed flag and the enabled, pressed, hover and focus
 * states, so a change to one of these needs a repaint.
 */
#include "views/shared/buttons/app_button.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "views/shared/accessibility/kit_accessible.h"
#include "utils/constants/colors.h"
#include "utils/spawn.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace {

const QColor blue = progressBarColor;
const QColor green = restoredGreenColor;
const QColor red = errorRedColor;

// Compact buttons: at least 56 x 32 (icon buttons 32 x 32), the content padded at the sides.
constexpr int buttonMinWidth = 56;
constexpr int buttonMinHeight = 32;
constexpr int raisedPaddingX = 16;
constexpr int flatPaddingX = 8;
constexpr int iconButtonPaddingX = 8;
// Elevation 1: a one-pixel shadow under the fill.
constexpr double shadowHeight = 1;
constexpr double shadowOpacity = 0.6;
// The toolkit's overlays over the fill and its disabled colours (its text on surface, black).
constexpr double hoverOpacity = 0.08;
constexpr double pressOpacity = 0.1;
constexpr double focusOpacity = 0.1;
constexpr double disabledFillOpacity = 0.12;

// Multiplies the alpha the colour already has instead of replacing it: 0.5 at opacity 0.1 becomes
// 0.05.
QColor withOpacity(QColor c, double opacity) {
  c.setAlphaF(float(c.alphaF() * opacity));
  return c;
}

}  // namespace

QString toString(ButtonType type) {
  switch (type) {
    case ButtonType::primary: return QStringLiteral("ButtonType.primary");
    case ButtonType::secondary: return QStringLiteral("ButtonType.secondary");
    case ButtonType::destructive: return QStringLiteral("ButtonType.destructive");
    case ButtonType::text: return QStringLiteral("ButtonType.text");
    case ButtonType::transparent: return QStringLiteral("ButtonType.transparent");
  }
  return {};
}

// Takes over the icon and child in options. The initialisers set type_ and hasIcon_ before the
// body asks for the padding, which depends on the kind of button.
AppButton::AppButton(ButtonType type, Options options, QWidget* parent)
    : QAbstractButton(parent),
      type_(type),
      color_(options.color),
      dimmed_(options.dimmed),
      hasIcon_(options.icon != nullptr && options.child == nullptr) {
  installKitAccessibility();
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);

  // The content sits centred, as wide as it needs; the button's padding around it.
  auto* frame = new QHBoxLayout(this);
  const int padX = isIconButton() ? iconButtonPaddingX : isRaised() ? raisedPaddingX : flatPaddingX;
  // The extra pixel at the bottom of a raised button is the shadow's, so the content is centred on
  // the fill and not on the whole widget.
  frame->setContentsMargins(padX, 0, padX, isRaised() ? int(shadowHeight) : 0);
  if (options.child) {
    // A child replaces icon and label. The unused icon is deleted because the button owns it, and
    // hasIcon_ is false in this case.
    delete options.icon;
    options.child->setParent(this);
    options.child->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->addWidget(options.child, 0, Qt::AlignCenter);
  } else {
    // The icon, 5 px of space and the label in a row padded 3 above and below.
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("appButton.content"));
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, contentPaddingY, 0, contentPaddingY);
    row->setSpacing(0);
    if (options.icon) {
      options.icon->setParent(content);
      row->addWidget(options.icon, 0, Qt::AlignVCenter);
      row->addSpacing(iconGap);
    }
    label_ = AppText::h3(options.text,
                         {.color = labelColor(),
                          .fontWeight = 600,
                          .textAlign = Qt::AlignLeading,
                          .caseType = AppTextCaseType::uppercase},
                         content);
    label_->setObjectName(QStringLiteral("appButton.label"));
    row->addWidget(label_, 0, Qt::AlignVCenter);
    frame->addWidget(content, 0, Qt::AlignCenter);
    // Only the label gives an accessible name here; a button with its own child gets none from
    // this constructor.
    setAccessibleName(label_->text());
  }
  // A fixed size counts for raised buttons only and includes the shadow: 100 x 40 leaves a fill of
  // 100 x 39.
  if (options.size && isRaised()) setFixedSize(*options.size);

  connect(this, &QAbstractButton::clicked, this, &AppButton::press);
  setOnPressed(std::move(options.onPressed));
}

bool AppButton::isRaised() const { return type_ != ButtonType::text && type_ != ButtonType::transparent; }

// The fill of an enabled raised button, or the colour given to a flat one, which is transparent if
// there is none.
QColor AppButton::background() const {
  switch (type_) {
    case ButtonType::primary: return dimmed_ ? withOpacity(blue, dimmedOpacity) : blue;
    case ButtonType::secondary: return dimmed_ ? withOpacity(green, dimmedOpacity) : green;
    case ButtonType::destructive: return dimmed_ ? withOpacity(red, dimmedOpacity) : red;
    case ButtonType::text:
    case ButtonType::transparent: return color_.value_or(Qt::transparent);  // never dimmed
  }
  return Qt::transparent;
}

QColor AppButton::labelColor() const { return isRaised() ? QColor(Qt::white) : secondaryColor; }

// The colour of the press, hover and focus overlays; the label takes labelColor instead.
QColor AppButton::foreground() const {
  // A flat button with a fill of its own has a black foreground, never dimmed.
  if (!isRaised() && color_) return Qt::black;
  QColor base = secondaryColor;
  if (type_ == ButtonType::primary) base = blue;
  if (type_ == ButtonType::secondary) base = green;
  if (type_ == ButtonType::destructive) base = red;
  return dimmed_ ? withOpacity(base, dimmedOpacity) : base;
}

// Raised buttons without an icon show the border, and only when the focus came from the keyboard.
bool AppButton::showsFocusBorder() const { return isRaised() && !hasIcon_ && hasFocus() && keyboardFocus_; }

QString AppButton::shownText() const { return label_ ? label_->text() : QString(); }

// An empty function disables the button and gives it the plain arrow, so being enabled always
// follows from the last callback set here.
void AppButton::setOnPressed(std::function<void()> onPressed) {
  onPressed_ = std::move(onPressed);
  setEnabled(bool(onPressed_));
  setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Changes the look only: a dimmed button still takes clicks.
void AppButton::setDimmed(bool dimmed) {
  dimmed_ = dimmed;
  update();
}

// Runs on each click. An exception from the callback stops here and goes to reportUncaught, so it
// doesn't pass through Qt's signal and event code. No member is touched after the callback, since
// the button may be gone by then.
void AppButton::press() {
  // The callback may close the view this button is on; it runs from a copy.
  const std::function<void()> callback = onPressed_;
  if (!callback) return;
  try {
    callback();
  } catch (...) {
    reportUncaught(std::current_exception());
  }
}

// Never below the compact minimum: a raised text button whose layout asks for 40 x 26 gets 56 x
// 33, the last pixel being the shadow.
QSize AppButton::sizeHint() const {
  const int minWidth = isIconButton() ? buttonMinHeight : buttonMinWidth;
  return layout()->sizeHint().expandedTo(QSize(minWidth, buttonMinHeight + (isRaised() ? int(shadowHeight) : 0)));
}

// Lets a layout squeeze a button narrower than its preferred 56, down to 32 if the content allows.
QSize AppButton::minimumSizeHint() const {
  return layout()->minimumSize().expandedTo(QSize(buttonMinHeight, buttonMinHeight));
}

// The area of the fill, without the shadow's row on raised buttons. Fill, overlays and focus
// border are all built on it, so they line up.
QRectF AppButton::body() const {
  const QRectF all(rect());
  return isRaised() ? all.adjusted(0, 0, 0, -shadowHeight) : all;
}

// Paints from back to front: shadow, fill, state overlay, focus border. The layout's child widgets
// then draw themselves on top.
void AppButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(body(), cornerRadius, cornerRadius);

  if (isRaised()) {
    if (isEnabled()) {
      // Only below the fill: a dimmed fill shows the page through it, not its shadow.
      p.fillPath(shape.translated(0, shadowHeight).subtracted(shape), withOpacity(lightGreyColor, shadowOpacity));
      p.fillPath(shape, background());
    } else {
      // A disabled raised button loses its type's colour and its shadow.
      p.fillPath(shape, withOpacity(Qt::black, disabledFillOpacity));
    }
  } else if (color_) {
    p.fillPath(shape, *color_);
  }

  if (isEnabled()) {
    double overlay = 0;
    // One overlay at most: pressed wins over hovered, and hovered over focused.
    if (isDown()) overlay = pressOpacity;
    else if (underMouse()) overlay = hoverOpacity;
    else if (hasFocus() && keyboardFocus_) overlay = focusOpacity;
    if (overlay > 0) p.fillPath(shape, withOpacity(foreground(), overlay));
  }

  if (showsFocusBorder()) {
    // Drawn inside the edge.
    const double inset = focusBorderWidth / 2.0;
    // The pen is centred on its path, so moving the path in by half the pen's width puts the outer
    // edge of the stroke on the edge of the fill. The radius shrinks by the same amount to keep
    // the corners concentric.
    QPainterPath border;
    border.addRoundedRect(body().adjusted(inset, inset, -inset, -inset), cornerRadius - inset, cornerRadius - inset);
    p.setPen(QPen(Qt::black, focusBorderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(border);
  }
}

// Remembers whether Tab or Backtab brought the focus. Focus set from code with another reason
// clears the flag, so neither border nor focus overlay shows.
void AppButton::focusInEvent(QFocusEvent* event) {
  // The window coming back or a popup closing keep the focus kind it had.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  QAbstractButton::focusInEvent(event);
  update();
}

void AppButton::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  update();
}

void AppButton::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
    // QAbstractButton has no handling of Return as a click, so it is done here. click() does
    // nothing on a disabled button and otherwise ends in press. The button may be deleted by then,
    // hence the immediate return.
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

void AppButton::changeEvent(QEvent* event) {
  // The fill and shadow differ between enabled and disabled, so the button is painted again.
  if (event->type() == QEvent::EnabledChange) update();
  QAbstractButton::changeEvent(event);
}

}  // namespace vx::views
