#pragma once

#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "views/shared/forms/app_form_styling.h"

namespace vx::views {

// The toolkit's floating label behaviour: `never` keeps the label inside the empty box (it goes
// when text is entered); `auto_` moves it onto the top border while the box has the focus or text.
enum class FloatingLabelBehavior { never, auto_ };

// The box of a boxed field: its editor inside the content padding, the outline border of the
// field's state, the label floating on the top border, an optional fill and an end icon. It looks
// at the editor's focus itself; the field tells it about errors and content.
class InputBox : public QWidget {
  Q_OBJECT
public:
  explicit InputBox(QWidget* parent = nullptr);

  // The editor (the box takes it); its focus drives the focused borders.
  void setEditor(QWidget* editor);
  QWidget* editor() const { return editor_; }
  // An end icon (the box takes it), inside the padding at the right.
  void setSuffix(QWidget* suffix);
  void setContentPadding(const QMargins& padding);
  const QMargins& contentPadding() const { return padding_; }
  void setBorders(InputBorders borders);
  void setFillColor(std::optional<QColor> color);
  // A height of the field's own; without one the box is as tall as its padded editor.
  void setBoxHeight(std::optional<int> height);

  void setLabelText(std::optional<QString> label, FloatingLabelBehavior behavior);
  // Whether the editor holds text (a floating label floats then).
  void setHasContent(bool hasContent);
  void setError(bool error);
  void setEnabledState(bool enabled);

  bool isFocusedState() const;
  InputBorderState borderState() const;
  // The name of the border painted now ("enabledBorder", "focusedErrorBorder", ...).
  QString borderName() const { return InputBorders::nameFor(borderState()); }
  OutlineBorder currentBorder() const { return borders_.borderFor(borderState()); }
  // Whether the label is drawn on the top border.
  bool labelFloats() const;

signals:
  void focusChanged(bool focused);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void layoutChildren();
  // Room above the border for half a floating label, when the label can float.
  int labelRoom() const;
  QRectF borderRect() const;

  QPointer<QWidget> editor_;
  QPointer<QWidget> suffix_;
  QMargins padding_{10, 10, 10, 10};
  InputBorders borders_;
  std::optional<QColor> fill_;
  std::optional<int> boxHeight_;
  std::optional<QString> label_;
  FloatingLabelBehavior behavior_ = FloatingLabelBehavior::never;
  bool hasContent_ = false;
  bool error_ = false;
  bool enabled_ = true;
};

// The error line under a boxed field: at most two lines in the theme's error colour.
class FieldErrorText : public QLabel {
  Q_OBJECT
public:
  explicit FieldErrorText(QWidget* parent = nullptr);
  void setError(const std::optional<QString>& error, bool hidden = false);
};

}  // namespace vx::views
