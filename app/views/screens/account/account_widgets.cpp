#include "views/screens/account/account_widgets.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "utils/constants/colors.h"
#include "views/shared/icons/kit_icon.h"

namespace vx::views {
namespace {

// The menus' own colours.
const QColor menuTextColor = QColor::fromRgba(0xFF1A1A1A);
const QColor titleOpenColor = QColor::fromRgba(0xFFE5E5E5);
const QColor titlePressedColor = QColor::fromRgba(0xFFDEDEDE);
const QColor titleHoveredColor = QColor::fromRgba(0xFFE9E9E9);
const QColor panelBorderColor = QColor::fromRgba(0x14000000);
const QColor panelShadowColor = QColor::fromRgba(0x24000000);
const QColor separatorColor = QColor::fromRgba(0xFFE5E5E5);
const QColor entryHoveredColor = QColor::fromRgba(0xFFF5F5F5);
constexpr int titleHeight = 24;
constexpr double cornerRadius = 4;
constexpr int panelGap = 2;
constexpr int panelShadow = 8;

QFont menuFont(const QWidget* widget) {
  QFont f = widget->font();
  f.setPixelSize(16);  // 12 pt at 96 dpi
  return f;
}

// One entry of a panel.
class FlyoutItem : public QAbstractButton {
public:
  FlyoutItem(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setObjectName(QStringLiteral("menu.") + label);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(WindowsFlyout::entryHeight);
  }
  QSize sizeHint() const override {
    const QFontMetrics m(menuFont(this));
    return {m.horizontalAdvance(text()) + 24, WindowsFlyout::entryHeight};
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse()) {
      p.setPen(Qt::NoPen);
      p.setBrush(entryHoveredColor);
      p.drawRoundedRect(QRectF(rect()).adjusted(4, 0, -4, 0), cornerRadius, cornerRadius);
    }
    p.setFont(menuFont(this));
    p.setPen(menuTextColor);
    p.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
  }
};

class Separator : public QWidget {
public:
  explicit Separator(QWidget* parent) : QWidget(parent) { setFixedHeight(9); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRect(8, 4, width() - 16, 1), separatorColor);
  }
};

// Covers the window while a panel is open: a tap anywhere outside the panel closes it.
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

AccountIconButton::AccountIconButton(Glyph glyph, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
  setAccessibleName(accessibleName);
  setToolTip(accessibleName);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(iconSize, iconSize);
}

void AccountIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
  switch (glyph_) {
    case Glyph::close: paintGlyph(p, KitGlyph::clear, box, textColor); break;
    case Glyph::info: paintGlyph(p, KitGlyph::info, box, textColor); break;
    case Glyph::back: {
      // An arrow pointing left.
      QPen pen(textColor, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      p.setPen(pen);
      const QPointF mid(box.left() + box.width() * 0.2, box.center().y());
      p.drawLine(mid, QPointF(box.right() - box.width() * 0.15, mid.y()));
      QPainterPath head;
      head.moveTo(mid.x() + box.width() * 0.3, mid.y() - box.height() * 0.3);
      head.lineTo(mid);
      head.lineTo(mid.x() + box.width() * 0.3, mid.y() + box.height() * 0.3);
      p.drawPath(head);
      break;
    }
  }
  if (hasFocus()) {
    p.setPen(QPen(primaryColor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  }
}

WindowsFlyout::WindowsFlyout(const WindowsMenuEntries& entries,
                             std::function<void(const WindowsMenuAction&)> onSelected, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("menu.flyout"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(panelShadow, panelShadow + 4, panelShadow, panelShadow + 4);
  column->setSpacing(0);
  for (const auto& entry : entries) {
    if (!entry) {
      column->addWidget(new Separator(this));
      continue;
    }
    auto* item = new FlyoutItem(entry->label, this);
    const WindowsMenuAction action = *entry;
    connect(item, &QAbstractButton::clicked, this, [onSelected, action] { onSelected(action); });
    column->addWidget(item);
  }
  setMinimumWidth(minimumWidth + 2 * panelShadow);
  adjustSize();
}

void WindowsFlyout::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = QRectF(rect()).adjusted(panelShadow, panelShadow, -panelShadow, -panelShadow);
  // A soft shadow: a few widening rounded outlines, fainter outward.
  for (int i = panelShadow; i > 0; --i) {
    QColor c = panelShadowColor;
    c.setAlphaF(panelShadowColor.alphaF() * (1.0 - double(i) / panelShadow) * 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(card.adjusted(-i, -i + 4, i, i + 4), 8 + i, 8 + i);
  }
  p.setPen(QPen(panelBorderColor, 1));
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, 8, 8);
}

WindowsFlyoutMenuButton::WindowsFlyoutMenuButton(const QString& title, WindowsMenuEntries entries,
                                                 WindowsFlyoutAlignment alignment, QWidget* parent)
    : QAbstractButton(parent), entries_(std::move(entries)), alignment_(alignment) {
  setText(title);
  setAccessibleName(title);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  setFixedHeight(titleHeight);
  connect(this, &QAbstractButton::released, this, [this] {
    if (isOpen()) dismissFlyout();
    else openMenu();
  });
}

WindowsFlyoutMenuButton::~WindowsFlyoutMenuButton() { dismissFlyout(); }

QSize WindowsFlyoutMenuButton::sizeHint() const {
  const QFontMetrics m(menuFont(this));
  return {m.horizontalAdvance(text()) + 20, titleHeight};
}

void WindowsFlyoutMenuButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const std::optional<QColor> fill = isOpen()   ? std::optional(titleOpenColor)
                                     : isDown() ? std::optional(titlePressedColor)
                                     : hovered_ ? std::optional(titleHoveredColor)
                                                : std::nullopt;
  if (fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(*fill);
    p.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
  }
  p.setFont(menuFont(this));
  p.setPen(menuTextColor);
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
  if (!window || !isVisible()) return;
  dismissFlyout();
  layer_ = new TapOutsideLayer(window, [this] { dismissFlyout(); });
  flyout_ = new WindowsFlyout(
      entries_,
      [this](const WindowsMenuAction& chosen) {
        // The panel goes first; the action may take this button away.
        const std::function<void()> action = chosen.action;
        dismissFlyout();
        if (action) action();
      },
      layer_);
  const QPoint below = mapTo(window, QPoint(0, height() + panelGap));
  const int x = alignment_ == WindowsFlyoutAlignment::start
                    ? below.x() - panelShadow
                    : mapTo(window, QPoint(width(), 0)).x() - flyout_->width() + panelShadow;
  flyout_->move(std::max(0, x), below.y() - panelShadow);
  layer_->show();
  layer_->raise();
  flyout_->show();
  update();
}

void WindowsFlyoutMenuButton::dismissFlyout() {
  if (!layer_) return;
  QWidget* layer = layer_;
  layer_ = nullptr;
  flyout_ = nullptr;
  layer->hide();
  layer->deleteLater();
  update();
}

WindowsHelpMenuButton::WindowsHelpMenuButton(WindowsMenuEntries entries, QWidget* parent)
    : WindowsFlyoutMenuButton(QStringLiteral("Help"), std::move(entries), WindowsFlyoutAlignment::end, parent) {
  setObjectName(QStringLiteral("help.button"));
}

}  // namespace vx::views
