/*
 * Draws the menu bar, its title buttons and the panels they open. WindowsAppMenuBar::setMenus
 * makes one button for each menu that has entries; openMenu lays a TapOutsideLayer over the window
 * and puts a WindowsFlyout in it. A choice travels from the entry's click through the panel's
 * callback to the button, which closes the panel and then runs the action. The entries are widgets
 * that take the mouse but paint nothing: the panel draws their rows, so that they scale and fade
 * with it.
 */
#include "views/shell/menus/windows_menu.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "views/shared/animation/clock_animation.h"
#include "views/shared/animation/easing.h"
#include "views/shared/theme/motion.h"
#include "views/shared/theme/theme.h"

namespace vx::views {

namespace menu_style {
// The size hints measure with this font and the paint methods draw with it, so a change here keeps
// the widths and the texts in step.
QFont font() {
  QFont f;
  f.setFamilies({QStringLiteral("Segoe UI"), theme::fontFamily});
  f.setPointSizeF(12);
  return f;
}
}  // namespace menu_style

namespace ms = menu_style;

namespace {

// The ease-out cubic curve of the panel's entrance.
double easeOutCubic(double t) { return cubicBezier(0.215, 0.61, 0.355, 1.0, t); }

// A blurred shadow of the rounded rectangle `shape`: layers from half the blur inside its edge to
// half the blur outside it, each with an equal share of the colour, so that the shadow fades out
// linearly across the blur.
void paintShadow(QPainter& p, const QRectF& shape, double radius, QColor color, QPointF offset, int blur) {
  // At least one layer, so that a blur of 0 doesn't divide by zero below.
  const int layers = std::max(1, blur);
  QColor layer = color;
  // With a blur of 16 each layer has an eighth of the alpha and `grow` runs 8, 7, ... -7, so 9 of
  // the 16 layers, from 8 down to 0, reach the shape's edge.
  layer.setAlphaF(color.alphaF() / layers * 2);
  p.setPen(Qt::NoPen);
  p.setBrush(layer);
  const QRectF moved = shape.translated(offset);
  for (int i = 0; i < layers; ++i) {
    const double grow = blur / 2.0 - double(i) * blur / layers;
    // `grow` falls with each step; past half the shorter side the rectangle would turn inside out,
    // and so would those after it.
    if (grow < -std::min(shape.width(), shape.height()) / 2) break;
    const double r = std::max(0.0, radius + grow);
    p.drawRoundedRect(moved.adjusted(-grow, -grow, grow, grow), r, r);
  }
}

// Covers the window while a panel is open: a press anywhere outside the panel closes it without
// choosing.
class TapOutsideLayer : public QWidget {
public:
  TapOutsideLayer(QWidget* window, std::function<void()> onTap) : QWidget(window), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("menu.barrier"));
    setGeometry(window->rect());
  }

protected:
  void mousePressEvent(QMouseEvent* event) override {
    event->accept();
    if (onTap_) onTap_();
  }

private:
  std::function<void()> onTap_;
};

}  // namespace

// ---- WindowsFlyoutItem ----

WindowsFlyoutItem::WindowsFlyoutItem(const QString& label, WindowsFlyout* flyout) : QAbstractButton(flyout) {
  setText(label);
  setAccessibleName(label);
  setObjectName(QStringLiteral("menu.") + label);
  setCursor(Qt::PointingHandCursor);
  // The editor that had the focus keeps it: an Edit-menu command goes to it.
  setFocusPolicy(Qt::NoFocus);
  setMinimumHeight(ms::entryHeight);
}

QSize WindowsFlyoutItem::sizeHint() const {
  const QFontMetrics m(ms::font());
  return {m.horizontalAdvance(text()) + 2 * (ms::entryInset + ms::entryTextPadding), ms::entryHeight};
}

void WindowsFlyoutItem::paintEvent(QPaintEvent*) {
  // The panel paints the entry.
}

void WindowsFlyoutItem::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  parentWidget()->update();
  QAbstractButton::enterEvent(event);
}

void WindowsFlyoutItem::leaveEvent(QEvent* event) {
  hovered_ = false;
  parentWidget()->update();
  QAbstractButton::leaveEvent(event);
}

// ---- WindowsFlyout ----

WindowsFlyout::WindowsFlyout(const WindowsMenuEntries& entries,
                             std::function<void(const WindowsMenuAction&)> onSelected, WindowsFlyoutAlignment alignment,
                             QWidget* parent)
    : QWidget(parent),
      alignment_(alignment),
      entrance_(new ClockAnimation(std::chrono::milliseconds(ms::enterDurationMs), 0.0, this)) {
  setObjectName(QStringLiteral("menu.flyout"));
  setAccessibleName(QStringLiteral("Menu"));
  // The first pass stacks the rows and finds the widest label; the geometries wait for the second
  // loop, as each entry spans the final width. Two entries around a separator give a height of 2 *
  // (margin + padding) + 2 * entryHeight + separatorHeight.
  int width = ms::panelMinimumWidth;
  int y = ms::panelMargin + ms::panelPadding;
  for (const auto& entry : entries) {
    if (!entry) {
      rows_.push_back({nullptr, y, ms::separatorHeight});
      y += ms::separatorHeight;
      continue;
    }
    auto* item = new WindowsFlyoutItem(entry->label, this);
    // Copied into the closure, since `entries` belongs to the caller and may change while the
    // panel is open.
    const WindowsMenuAction action = *entry;
    connect(item, &QAbstractButton::clicked, this, [onSelected, action] { onSelected(action); });
    width = std::max(width, item->sizeHint().width());
    rows_.push_back({item, y, ms::entryHeight});
    items_.push_back(item);
    y += ms::entryHeight;
  }
  y += ms::panelPadding + ms::panelMargin;
  setFixedSize(width + 2 * ms::panelMargin, y);
  for (const Row& row : rows_)
    if (row.item) row.item->setGeometry(ms::panelMargin, row.top, width, row.height);
  connect(entrance_, &ClockAnimation::valueChanged, this, [this] { update(); });
  // Without motion the value is set to the end at once, so the panel shows at full size and
  // opacity from the start.
  if (motion::enabled()) entrance_->forward();
  else entrance_->setValue(1.0);
}

QRect WindowsFlyout::card() const {
  return rect().adjusted(ms::panelMargin, ms::panelMargin, -ms::panelMargin, -ms::panelMargin);
}

double WindowsFlyout::entranceScale() const {
  return ms::enterFrom + (1.0 - ms::enterFrom) * easeOutCubic(entrance_->value());
}

void WindowsFlyout::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = card();
  const double scale = entranceScale();
  const QPointF anchor = alignment_ == WindowsFlyoutAlignment::start ? box.topLeft() : box.topRight();
  p.setOpacity(scale);
  // Moves the anchor to the origin, scales and moves back, so the corner by the button stays put
  // while the panel grows: at a scale of 0.9 a point 100 pixels from it is drawn 90 away. The
  // entry widgets aren't scaled and take clicks at their final places.
  p.translate(anchor);
  p.scale(scale, scale);
  p.translate(-anchor);

  paintShadow(p, box, ms::panelRadius, ms::panelShadowFar, QPointF(0, 4), 16);
  paintShadow(p, box, ms::panelRadius, ms::panelShadowNear, QPointF(0, 1), 2);
  p.setPen(QPen(ms::panelBorder, 1));
  p.setBrush(Qt::white);
  // The half-pixel inset puts the 1-pixel border in the middle of a pixel row, where it stays
  // sharp.
  p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), ms::panelRadius, ms::panelRadius);

  p.setFont(ms::font());
  for (const Row& row : rows_) {
    const QRectF line(box.left(), row.top, box.width(), row.height);
    if (!row.item) {
      p.fillRect(QRectF(line.left() + ms::separatorInset, line.top() + 4, line.width() - 2 * ms::separatorInset, 1),
                 ms::separator);
      continue;
    }
    if (row.item->isHovered() || row.item->isDown()) {
      p.setPen(Qt::NoPen);
      p.setBrush(ms::entryHovered);
      p.drawRoundedRect(line.adjusted(ms::entryInset, 0, -ms::entryInset, 0), ms::entryRadius, ms::entryRadius);
    }
    p.setPen(ms::text);
    p.drawText(line.adjusted(ms::entryInset + ms::entryTextPadding, 0, -ms::entryInset, 0),
               Qt::AlignVCenter | Qt::AlignLeft, row.item->text());
  }
}

// ---- WindowsFlyoutMenuButton ----

WindowsFlyoutMenuButton::WindowsFlyoutMenuButton(const QString& title, WindowsMenuEntries entries,
                                                 WindowsFlyoutAlignment alignment, QWidget* parent)
    : QAbstractButton(parent), entries_(std::move(entries)), alignment_(alignment) {
  setText(title);
  setAccessibleName(title);
  setObjectName(QStringLiteral("menu.title.") + title);
  setCursor(Qt::PointingHandCursor);
  // Reachable with the keyboard, but a click leaves the focus where it was (in an editor the
  // Edit menu acts on).
  setFocusPolicy(Qt::TabFocus);
  setFixedHeight(ms::titleHeight);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (isOpen()) dismissFlyout();
    else openMenu();
  });
  connect(this, &QAbstractButton::pressed, this, qOverload<>(&QWidget::update));
  connect(this, &QAbstractButton::released, this, qOverload<>(&QWidget::update));
}

// The open layer is a child of the window and would outlive the button if it weren't closed here.
WindowsFlyoutMenuButton::~WindowsFlyoutMenuButton() { dismissFlyout(); }

QSize WindowsFlyoutMenuButton::sizeHint() const {
  const QFontMetrics m(ms::font());
  return {m.horizontalAdvance(text()) + 2 * ms::titlePadding, ms::titleHeight};
}

void WindowsFlyoutMenuButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const std::optional<QColor> fill = open_      ? std::optional(ms::titleOpen)
                                     : isDown() ? std::optional(ms::titlePressed)
                                     : hovered_ ? std::optional(ms::titleHovered)
                                                : std::nullopt;
  if (fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(*fill);
    p.drawRoundedRect(QRectF(rect()), ms::titleRadius, ms::titleRadius);
  }
  if (hasFocus()) {
    p.setPen(QPen(ms::text, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), ms::titleRadius, ms::titleRadius);
  }
  p.setFont(ms::font());
  p.setPen(ms::text);
  p.drawText(rect(), Qt::AlignCenter, text());
}

void WindowsFlyoutMenuButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void WindowsFlyoutMenuButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  setDown(false);
  update();
  QAbstractButton::leaveEvent(event);
}

void WindowsFlyoutMenuButton::openMenu() {
  QWidget* window = this->window();
  if (!window || window == this || !isVisible()) return;
  dismissFlyout();
  open_ = true;
  auto* layer = new TapOutsideLayer(window, [self = QPointer(this)] {
    if (self) self->dismissFlyout();
  });
  layer_ = layer;
  flyout_ = new WindowsFlyout(
      entries_,
      [self = QPointer(this)](const WindowsMenuAction& chosen) {
        // The panel goes first; the action may take this button away.
        const std::function<void()> action = chosen.action;
        // The copy above is what runs: `chosen` belongs to the panel's connection, and the action
        // may lead to the panel being destroyed.
        if (self) self->dismissFlyout();
        if (action) action();
      },
      alignment_, layer);
  // The card 2 pixels below the button, its left edge on the button's (start) or its right edge
  // on the button's (end); kept inside the window.
  const QRect button(mapTo(window, QPoint(0, 0)), size());
  const int cardWidth = flyout_->card().width();
  // QRect::right() is left + width - 1, hence the + 1. In a window 800 wide with a card of 240, a
  // start button at 700 asks for 700 and is clamped to 560.
  int cardLeft = alignment_ == WindowsFlyoutAlignment::start ? button.left() : button.right() + 1 - cardWidth;
  // The inner max keeps the upper bound from falling below 0 when the card is wider than the
  // window; std::clamp is undefined for crossed bounds.
  cardLeft = std::clamp(cardLeft, 0, std::max(0, window->width() - cardWidth));
  // The flyout is larger than its card by the shadow margin, which is taken off so that the card
  // itself lands on the spot.
  flyout_->move(cardLeft - ms::panelMargin, button.bottom() + 1 + ms::panelGap - ms::panelMargin);
  layer->show();
  layer->raise();
  flyout_->show();
  update();
}

void WindowsFlyoutMenuButton::dismissFlyout() {
  if (layer_) {
    // The members are cleared before hiding, so a nested call finds no layer left to close.
    // Deletion is deferred because the call can come from the layer's own press handler or an
    // entry's click; the flyout goes with the layer as its child.
    QWidget* layer = layer_;
    layer_ = nullptr;
    flyout_ = nullptr;
    layer->hide();
    layer->deleteLater();
  }
  if (open_) {
    open_ = false;
    update();
  }
}

WindowsHelpMenuButton::WindowsHelpMenuButton(WindowsMenuEntries entries, QWidget* parent)
    : WindowsFlyoutMenuButton(QStringLiteral("Help"), std::move(entries), WindowsFlyoutAlignment::end, parent) {
  setObjectName(QStringLiteral("help.button"));
}

// ---- WindowsAppMenuBar ----

WindowsAppMenuBar::WindowsAppMenuBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("menuBar"));
  setAccessibleName(QStringLiteral("Menu bar"));
  setFixedHeight(ms::barHeight);
}

QStringList WindowsAppMenuBar::titles() const {
  QStringList out;
  for (const auto* b : buttons_) out << b->text();
  return out;
}

WindowsFlyoutMenuButton* WindowsAppMenuBar::button(const QString& title) const {
  for (auto* b : buttons_)
    if (b->text() == title) return b;
  return nullptr;
}

void WindowsAppMenuBar::setMenus(const QList<WindowsMenu>& menus) {
  QList<WindowsMenu> shown;
  for (const auto& m : menus)
    if (!m.entries.isEmpty()) shown << m;
  QStringList next;
  for (const auto& m : shown) next << m.title;
  // With the same titles in the same order the buttons stay and only get new entries, as when an
  // editor is registered while a patient is open. When "Edit" comes or goes, all buttons are made
  // again.
  if (next == titles()) {
    for (int i = 0; i < shown.size(); ++i) buttons_[i]->setEntries(shown[i].entries);
    return;
  }
  // Each destructor closes its open panel; the list is cleared right after because its pointers
  // are dangling.
  qDeleteAll(buttons_);
  buttons_.clear();
  int x = ms::barGap;
  for (const auto& m : shown) {
    auto* b = new WindowsFlyoutMenuButton(m.title, m.entries, WindowsFlyoutAlignment::start, this);
    const QSize hint = b->sizeHint();
    b->setGeometry(x, (ms::barHeight - hint.height()) / 2, hint.width(), hint.height());
    // A child made after its parent is on screen stays hidden until it is shown.
    b->show();
    x += hint.width();
    buttons_ << b;
  }
}

void WindowsAppMenuBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ms::barBackground);
  p.fillRect(QRect(0, height() - 1, width(), 1), ms::barBottomLine);
}

}  // namespace vx::views
