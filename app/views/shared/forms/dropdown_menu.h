#pragma once

#include <QList>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace vx::views {

struct MenuChoice {
  QString value;
  QString label;
  bool operator==(const MenuChoice&) const = default;
};

// The list of an open dropdown menu. Wheel events end here: scrolling the menu, also past its
// ends, never scrolls what lies behind it.
class DropdownMenuList : public QListWidget {
  Q_OBJECT
public:
  explicit DropdownMenuList(QWidget* parent);

protected:
  void wheelEvent(QWheelEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

// A dropdown menu with text entry: a text box whose typed text narrows the choices of a menu
// shown under it. Clicking the box opens and closes the menu, typing opens it filtered to the
// choices whose text holds the typed text (ignoring case) with the first one highlighted, the
// arrow keys move the highlight, Enter picks the highlighted choice (none when nothing is
// highlighted), Escape or a click outside closes it. A pick puts the choice's text into the box
// and reports its value through onSelected. The menu lies over the window, above the pages.
class DropdownMenuWithEntry : public QObject {
  Q_OBJECT
public:
  // `box` is the text box; `anchor` the widget the menu opens under (the box's frame).
  DropdownMenuWithEntry(QLineEdit* box, QWidget* anchor);
  ~DropdownMenuWithEntry() override;

  void setChoices(QList<MenuChoice> choices);
  const QList<MenuChoice>& choices() const { return choices_; }
  // The value whose text the box shows when it changes; the menu highlights it when opened.
  void setInitialSelection(const std::optional<QString>& value);
  void setMenuWidth(int width) { menuWidth_ = width; }
  void setMenuHeight(int height) { menuHeight_ = height; }

  void open();
  void close();
  bool isOpen() const;

  // The choices the menu lists now and the highlighted row among them (-1: none).
  const QList<MenuChoice>& shownChoices() const { return shown_; }
  int highlighted() const { return highlight_; }
  DropdownMenuList* list() const { return list_; }

  std::function<void(const std::optional<QString>&)> onSelected;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void showChoices(bool filtered);
  void setHighlight(int row);
  void select(int row);
  void submit();
  void place();

  // Watches every press of the application, to close the menu on one outside it.
  class OutsidePresses : public QObject {
  public:
    explicit OutsidePresses(DropdownMenuWithEntry* menu) : QObject(menu), menu_(menu) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    DropdownMenuWithEntry* menu_;
  };
  void onPressAnywhere(QObject* watched, QEvent* event);

  QPointer<QLineEdit> box_;
  // The box as the events name it: it is still named by its events while it is being destroyed.
  const QObject* boxObject_;
  QPointer<QWidget> anchor_;
  OutsidePresses* outside_ = nullptr;
  QPointer<DropdownMenuList> list_;
  QList<MenuChoice> choices_;
  QList<MenuChoice> shown_;
  std::optional<QString> selection_;
  int highlight_ = -1;
  int menuWidth_ = 350;
  int menuHeight_ = 320;
};

}  // namespace vx::views
