#pragma once

#include <QComboBox>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "views/shared/forms/app_form.h"
#include "views/shared/forms/row_alignment.h"

namespace vx::views {

class AppText;

class FieldErrorText;
class InputBox;
namespace formIcons {
class GlyphView;
}

// The choices of a dropdown, built once per content of its items.
struct DropdownChoices {
  QList<std::pair<FieldValue, QString>> entries;  // value, display text
};

// The button of a dropdown: the current choice's text on one line, clipped at the right. Its
// arrow and border are the field's.
class DropdownButton : public QComboBox {
  Q_OBJECT
public:
  using QComboBox::QComboBox;

protected:
  void paintEvent(QPaintEvent* event) override;
};

// The kit's dropdown: a box showing the picked choice, its menu of choices and the error line,
// with the label beside or above. Its value (a text or a whole number) lives in the form under
// `name`.
class AppDropdownField : public QWidget {
  Q_OBJECT
public:
  // Value to display text, in menu order.
  using Items = QList<std::pair<FieldValue, QString>>;

  struct Options {
    QString name{};
    Items items{};
    // Used only when it is a value of `items`.
    FieldValue initialValue{};
    std::optional<QString> label{};
    // Label left of the box (true) or above it (false).
    bool labelBeside = true;
    bool boldLabel = false;
    RowAlignment alignment = RowAlignment::start;
    std::optional<double> width{};
    QMargins contentPadding{8, 8, 8, 8};
    // Disabled: no arrow, no menu, no onChanged.
    bool readOnly = false;
    FieldValidator validator{};
    std::function<void(const FieldValue&)> onChanged{};
  };

  AppDropdownField(FormKey form, Options options, QWidget* parent = nullptr);

  const QString& name() const { return options_.name; }
  FormFieldState* fieldState() const { return state_; }
  DropdownButton* button() const { return button_; }
  InputBox* box() const { return box_; }
  FieldErrorText* errorText() const { return error_; }
  formIcons::GlyphView* arrow() const { return arrow_; }
  AppText* label() const { return label_; }

  // New items, as a screen rebuilding the field passes them: the same content keeps the choice
  // list, any changed value or text builds a new one.
  void setItems(Items items);
  std::shared_ptr<const DropdownChoices> choices() const { return choices_; }
  // The key the choice list is cached under: every entry's value and text joined by "|", the
  // entries joined by the character 0x1F.
  static QString choicesKey(const Items& items);

private:
  void rebuildMenu();
  void showValue(const FieldValue& value);
  void showError();

  Options options_;
  QPointer<FormFieldState> state_;
  QString choicesKey_;
  std::shared_ptr<const DropdownChoices> choices_;
  InputBox* box_ = nullptr;
  DropdownButton* button_ = nullptr;
  formIcons::GlyphView* arrow_ = nullptr;
  FieldErrorText* error_ = nullptr;
  AppText* label_ = nullptr;
};

}  // namespace vx::views
