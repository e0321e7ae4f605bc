#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace vx::views {

// The small icons of the account screens: close the application, the account information and
// back. Each is a button with the hand cursor and its accessible name.
class AccountIconButton : public QAbstractButton {
  Q_OBJECT
public:
  enum class Glyph { close, info, back };
  static constexpr int iconSize = 24;

  AccountIconButton(Glyph glyph, const QString& accessibleName, QWidget* parent = nullptr);
  Glyph glyph() const { return glyph_; }
  QSize sizeHint() const override { return {iconSize, iconSize}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Glyph glyph_;
};

// One entry of a menu: a label and its action. An absent entry in a list is a separator line.
struct WindowsMenuAction {
  QString label;
  std::function<void()> action;
};
using WindowsMenuEntries = QList<std::optional<WindowsMenuAction>>;

enum class WindowsFlyoutAlignment { start, end };

// The drop-down panel of a menu: a white card of the entries, at least 200 wide. Choosing an
// entry closes the panel first (through `onSelected`), then runs its action.
class WindowsFlyout : public QWidget {
  Q_OBJECT
public:
  static constexpr int minimumWidth = 200;
  static constexpr int entryHeight = 32;
  WindowsFlyout(const WindowsMenuEntries& entries, std::function<void(const WindowsMenuAction&)> onSelected,
                QWidget* parent);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// A title button that opens its menu's panel 2 pixels below itself, lined up with its left
// (start) or right (end) edge. A second release, a tap outside, a choice or the button's end
// closes the panel.
class WindowsFlyoutMenuButton : public QAbstractButton {
  Q_OBJECT
public:
  WindowsFlyoutMenuButton(const QString& title, WindowsMenuEntries entries, WindowsFlyoutAlignment alignment,
                          QWidget* parent = nullptr);
  ~WindowsFlyoutMenuButton() override;

  void setEntries(WindowsMenuEntries entries) { entries_ = std::move(entries); }
  bool isOpen() const { return layer_ != nullptr; }
  // The panel while it is open.
  WindowsFlyout* flyout() const { return flyout_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void openMenu();
  void dismissFlyout();

  WindowsMenuEntries entries_;
  WindowsFlyoutAlignment alignment_;
  QWidget* layer_ = nullptr;
  WindowsFlyout* flyout_ = nullptr;
  bool hovered_ = false;
};

// The Help button of the screens shown before login: "Help", its panel opening toward the left.
class WindowsHelpMenuButton : public WindowsFlyoutMenuButton {
  Q_OBJECT
public:
  explicit WindowsHelpMenuButton(WindowsMenuEntries entries, QWidget* parent = nullptr);
};

}  // namespace vx::views
