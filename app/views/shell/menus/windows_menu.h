#pragma once

// The application's own menu bar and its drop-down panels, drawn in the window in the style of the
// desktop's menus: a light grey bar of title buttons; a press on a title opens its panel 2 pixels
// below it, over a layer that closes the panel on any tap outside it.

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "utils/constants/colors.h"

namespace vx::views {

class ClockAnimation;

// One entry of a menu: a label and its action. An absent entry in a list is a separator line.
struct WindowsMenuAction {
  QString label;
  std::function<void()> action;
};
using WindowsMenuEntries = QList<std::optional<WindowsMenuAction>>;

// One menu of the bar: its title and its entries.
struct WindowsMenu {
  QString title;
  WindowsMenuEntries entries;
};

// The edge of the title button the panel lines up with.
enum class WindowsFlyoutAlignment { start, end };

namespace menu_style {
inline const QColor barBackground = windowsMenuBarColor;
inline const QColor barBottomLine = windowsMenuLineColor;
inline const QColor text = windowsMenuTextColor;
inline const QColor titleOpen = windowsMenuLineColor;
inline const QColor titlePressed = windowsMenuTitlePressedColor;
inline const QColor titleHovered = windowsMenuTitleHoveredColor;
inline const QColor panelBorder = hoverWashColor;
inline const QColor panelShadowFar = windowsMenuShadowFarColor;  // offset (0, 4), blur 16
inline const QColor panelShadowNear = faintWashColor;  // offset (0, 1), blur 2
inline const QColor separator = windowsMenuLineColor;
inline const QColor entryHovered = grey100Color;

inline constexpr int barHeight = 32;
inline constexpr int barGap = 4;  // before the first title
inline constexpr int titleHeight = 24;
inline constexpr int titlePadding = 10;  // at each side of a title's text
inline constexpr double titleRadius = 4;
inline constexpr int panelGap = 2;  // between a title button and its panel
inline constexpr int panelMinimumWidth = 200;
inline constexpr double panelRadius = 8;
inline constexpr int panelPadding = 4;  // above and below the entries
inline constexpr int panelMargin = 20;  // room for the shadow around the card
inline constexpr int entryHeight = 32;
inline constexpr int entryInset = 4;  // of an entry's hover background from the card's sides
inline constexpr int entryTextPadding = 12;
inline constexpr double entryRadius = 4;
inline constexpr int separatorHeight = 9;  // 4 + the line + 4
inline constexpr int separatorInset = 8;
inline constexpr int enterDurationMs = 100;
inline constexpr double enterFrom = 0.94;  // scale and opacity at the start of the entrance

// 12-pt "Segoe UI"; Inter stands in where that face is not installed.
QFont font();
}  // namespace menu_style

class WindowsFlyout;

// One entry of a panel. The panel paints it (so that the whole card scales as one); the entry
// takes the pointer and the keyboard and carries the entry's name.
class WindowsFlyoutItem : public QAbstractButton {
  Q_OBJECT
public:
  WindowsFlyoutItem(const QString& label, WindowsFlyout* flyout);
  bool isHovered() const { return hovered_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  bool hovered_ = false;
};

// The drop-down panel of a menu: a white card of the entries, at least 200 wide and as wide as
// its widest entry, with 4 pixels above and below the entries. Choosing an entry calls
// `onSelected` with it. The card enters over 100 ms, its scale and opacity easing from 0.94 to 1
// about its top-left (start) or top-right (end) corner. The widget is larger than the card by
// the shadow's margin on every side.
class WindowsFlyout : public QWidget {
  Q_OBJECT
public:
  WindowsFlyout(const WindowsMenuEntries& entries, std::function<void(const WindowsMenuAction&)> onSelected,
                WindowsFlyoutAlignment alignment, QWidget* parent);

  // The card's rectangle in this widget.
  QRect card() const;
  QList<WindowsFlyoutItem*> items() const { return items_; }
  // Where the entrance stands: the card's scale and opacity, 0.94 to 1.
  double entranceScale() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  struct Row {
    WindowsFlyoutItem* item;  // nullptr for a separator
    int top;
    int height;
  };
  QList<Row> rows_;
  QList<WindowsFlyoutItem*> items_;
  WindowsFlyoutAlignment alignment_;
  ClockAnimation* entrance_;
};

// A title button of the bar: its title in a rounded box whose colour shows open, else pressed,
// else hovered. A release opens its panel, or closes it when open. A choice, a tap outside the
// panel, a second press or the button's end closes the panel too.
class WindowsFlyoutMenuButton : public QAbstractButton {
  Q_OBJECT
public:
  WindowsFlyoutMenuButton(const QString& title, WindowsMenuEntries entries, WindowsFlyoutAlignment alignment,
                          QWidget* parent = nullptr);
  ~WindowsFlyoutMenuButton() override;

  // The entries the next opening shows.
  void setEntries(WindowsMenuEntries entries) { entries_ = std::move(entries); }
  const WindowsMenuEntries& entries() const { return entries_; }
  WindowsFlyoutAlignment alignment() const { return alignment_; }
  bool isOpen() const { return open_; }
  bool isHovered() const { return hovered_; }
  // The panel while it is open, else nullptr.
  WindowsFlyout* flyout() const { return flyout_; }
  QSize sizeHint() const override;

  void openMenu();
  void dismissFlyout();

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  WindowsMenuEntries entries_;
  WindowsFlyoutAlignment alignment_;
  QPointer<QWidget> layer_;
  QPointer<WindowsFlyout> flyout_;
  bool open_ = false;
  bool hovered_ = false;
};

// The Help button of the screens shown before login: "Help", its panel lined up with its right
// edge, so that it opens toward the left and stays inside the window.
class WindowsHelpMenuButton : public WindowsFlyoutMenuButton {
  Q_OBJECT
public:
  explicit WindowsHelpMenuButton(WindowsMenuEntries entries, QWidget* parent = nullptr);
};

// The bar: 32 pixels high across its width, light grey with a 1-pixel line at the bottom, a
// 4-pixel gap and then one title button per menu, in order; a menu without entries is left out.
class WindowsAppMenuBar : public QWidget {
  Q_OBJECT
public:
  explicit WindowsAppMenuBar(QWidget* parent = nullptr);

  // Shows `menus`. While the titles stay the same the buttons stay (an open panel stays open)
  // and take the new entries; otherwise the buttons are made anew.
  void setMenus(const QList<WindowsMenu>& menus);
  QList<WindowsFlyoutMenuButton*> buttons() const { return buttons_; }
  QStringList titles() const;
  // The button of the menu `title`, or nullptr.
  WindowsFlyoutMenuButton* button(const QString& title) const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QList<WindowsFlyoutMenuButton*> buttons_;
};

}  // namespace vx::views
