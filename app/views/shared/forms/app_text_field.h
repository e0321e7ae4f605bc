#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "views/shared/forms/app_form.h"
#include "views/shared/forms/edit_filters.h"
#include "views/shared/forms/input_box.h"
#include "views/shared/forms/row_alignment.h"

class QLineEdit;
class QPlainTextEdit;

namespace vx::views {

class AppText;

class FieldErrorText;

// The kit's text field: an optional side label, the box (one line, or several lines of plain
// text), and the error line under it. Its text lives in the form under `name`.
class AppTextField : public QWidget {
  Q_OBJECT
public:
  struct Options {
    QString name{};
    std::optional<QString> initialValue{};
    // Side label left of the box, in a box `labelWidth` wide, at weight 600 when `boldLabel`.
    std::optional<QString> label{};
    bool boldLabel = false;
    std::optional<double> labelWidth{};
    RowAlignment alignment = RowAlignment::center;
    // The label inside the box.
    std::optional<QString> labelText{};
    FloatingLabelBehavior floatingLabelBehavior = FloatingLabelBehavior::never;
    // Not editable, drawn greyed; still in the form.
    bool readOnly = false;
    // Disabled in the form's sense.
    bool disabled = false;
    Qt::Alignment textAlign = Qt::AlignLeft;
    double fontSize = 12;
    // Hides the text behind "•".
    bool obscureText = false;
    bool autofocus = false;
    // Edit filters, in order, on every change.
    QList<EditFilter> inputFormatters{};
    // Most characters; no counter is shown.
    std::optional<int> maxLength{};
    int minLines = 1;
    int maxLines = 1;
    // The box's size; without either the box takes the rest of its row.
    std::optional<double> width{};
    std::optional<double> height{};
    QMargins contentPadding{10, 10, 10, 10};
    // An icon at the end of the box (the field takes it).
    QWidget* suffixIcon = nullptr;
    std::optional<QColor> fillColor{};
    bool enableErrorBorder = true;
    // The error text collapses; the red border still shows.
    bool hideErrorText = false;
    AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
    FieldValidator validator{};
    std::function<void(const QString&)> onChanged{};
    std::function<void()> onTap{};
    std::function<void(const QString&)> onSubmitted{};
    std::function<void()> onEditingComplete{};
    // Also runs onEditingComplete when the box loses the focus.
    bool completeOnBlur = false;
  };

  AppTextField(FormKey form, Options options, QWidget* parent = nullptr);

  const QString& name() const { return options_.name; }
  FormFieldState* fieldState() const { return state_; }
  QString text() const;
  // The editor: a QLineEdit for one line, else a QPlainTextEdit.
  QWidget* editor() const;
  QLineEdit* lineEdit() const { return line_; }
  QPlainTextEdit* plainTextEdit() const { return plain_; }
  InputBox* box() const { return box_; }
  FieldErrorText* errorText() const { return error_; }
  AppText* sideLabel() const { return sideLabel_; }

  // New edit filters (the text stays).
  void setInputFormatters(QList<EditFilter> filters);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  EditingValue editorValue() const;
  void rememberSelection();
  void setEditorValue(const EditingValue& value);
  void onEdited();
  void showValue(const FieldValue& value);
  void showError();
  void updateLines();
  void updatePlaceholder();

  Options options_;
  QList<EditFilter> filters_;
  QPointer<FormFieldState> state_;
  InputBox* box_ = nullptr;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* plain_ = nullptr;
  FieldErrorText* error_ = nullptr;
  AppText* sideLabel_ = nullptr;
  EditingValue last_;
  bool applying_ = false;
  bool focusedOnce_ = false;
};

}  // namespace vx::views
