#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "views/shared/forms/app_form.h"
#include "views/shared/forms/dropdown_menu.h"
#include "views/shared/forms/row_alignment.h"

class QLineEdit;

namespace vx::views {

class AppText;

class FieldErrorText;
class InputBox;
namespace formIcons {
class GlyphView;
}

// The type-ahead dropdown: a text box whose typed text narrows a menu of choices, bound to the
// form under `name` (a text, or none). A value comes only from a choice (clicked, picked with
// Enter, or typed exactly, ignoring case); whatever else is typed is thrown away when the box is
// left, and the box then shows the current value's text again.
class AppSearchableDropdownField : public QWidget {
  Q_OBJECT
public:
  // Value (none for the hint of the empty box) to display text, in menu order.
  using Choices = QList<std::pair<std::optional<QString>, QString>>;

  struct Options {
    QString name{};
    // Used only when it is a value of `options`.
    std::optional<QString> initialValue{};
    QString label{};
    Choices options{};
    std::function<void(const std::optional<QString>&)> onChanged{};
    double width = 350;
    double menuHeight = 320;
    RowAlignment alignment = RowAlignment::spaceBetween;
    QMargins contentPadding{10, 10, 10, 10};
  };

  AppSearchableDropdownField(FormKey form, Options options, QWidget* parent = nullptr);
  ~AppSearchableDropdownField() override;

  const QString& name() const { return options_.name; }
  FormFieldState* fieldState() const { return field_; }
  QLineEdit* textBox() const { return box_; }
  DropdownMenuWithEntry* menu() const { return menu_; }
  InputBox* inputBox() const { return frame_; }
  formIcons::GlyphView* arrow() const { return arrow_; }
  FieldErrorText* errorText() const { return error_; }

  // New choices, as a screen rebuilding the field passes them; the choice list is rebuilt only
  // when a value or text changed.
  void setChoices(Choices choices);
  const QList<MenuChoice>& choiceList() const { return choiceList_; }
  int choiceListBuilds() const { return choiceListBuilds_; }

  // The display text of a value: its text in the options, the value itself when it is not
  // there, the empty text for none.
  QString labelFor(const std::optional<QString>& value) const;
  // The flag that points the arrow up.
  bool menuOpenFlag() const { return menuOpen_; }
  // The height of the box: the padding above and below plus 18.
  static double _fieldHeight(const QMargins& contentPadding) {
    return contentPadding.top() + contentPadding.bottom() + 18;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  std::optional<QString> value() const;
  void setMenuOpen(bool open);
  void afterNextFrame(std::function<void()> fn);
  void sync();
  void onKey(QKeyEvent* event);
  void onPointerDown(int pointer);
  void onPointerUp(int pointer);
  void onFocusChange(bool focused);
  void onSelected(const std::optional<QString>& value);
  void commitBlur();
  void showValue(const FieldValue& value);
  void showError();
  void placeArrow();

  Options options_;
  QPointer<FormFieldState> field_;
  QLineEdit* box_ = nullptr;
  InputBox* frame_ = nullptr;
  DropdownMenuWithEntry* menu_ = nullptr;
  formIcons::GlyphView* arrow_ = nullptr;
  FieldErrorText* error_ = nullptr;
  AppText* label_ = nullptr;

  bool menuOpen_ = false;
  QString choicesKey_;
  QList<MenuChoice> choiceList_;
  int choiceListBuilds_ = 0;
  QSet<int> pressedPointers_;
  std::function<void()> pendingCommit_;
  std::function<void()> commitReference_;
  bool enterPressed_ = false;
  bool built_ = false;
};

}  // namespace vx::views
