#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "views/shared/forms/app_form.h"

namespace vx::views {

class AppText;

class TapArea;

// The looks of a checkbox's label: navy at weight 500, or grey 0xFF56667F at weight 400.
enum class CheckboxType { normal, gray };

// The painted box of the checkbox field: a square with a 1.5 px outline, filled with a white
// tick when checked, drawn at `scale` about its centre. A QCheckBox for the keyboard and for
// screen readers; a press asks the field instead of toggling.
class PaintedCheckbox : public QCheckBox {
  Q_OBJECT
public:
  explicit PaintedCheckbox(QWidget* parent = nullptr);
  void setScale(double scale);
  double scale() const { return scale_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

signals:
  void tapped();

protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override;
  bool hitButton(const QPoint& pos) const override;

private:
  double scale_ = 1;
};

// The kit's checkbox with its label. Its value (a flag, or none while unset) lives in the form
// under `name`. A click on the box or anywhere on the row sets the opposite of the current value
// (unset counts as off); a read-only checkbox ignores both. Below a window height of 1100 the box
// is drawn at 80 %.
class AppCheckboxField : public QWidget {
  Q_OBJECT
public:
  static constexpr int fullScaleWindowHeight = 1100;
  static constexpr double smallScale = 0.8;

  struct Options {
    QString name{};
    // Shown beside the box; the field name when absent.
    std::optional<QString> label{};
    std::optional<bool> initialValue{};
    std::function<void(bool)> onChanged{};
    CheckboxType type = CheckboxType::normal;
    bool readOnly = false;
  };

  AppCheckboxField(FormKey form, Options options, QWidget* parent = nullptr);

  FormFieldState* fieldState() const { return field_; }
  PaintedCheckbox* checkbox() const { return box_; }
  AppText* label() const { return label_; }
  TapArea* labelArea() const { return labelArea_; }

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void toggle();
  void showValue();
  void followWindowHeight();

  Options options_;
  QPointer<FormFieldState> field_;
  PaintedCheckbox* box_ = nullptr;
  AppText* label_ = nullptr;
  TapArea* labelArea_ = nullptr;
  QPointer<QWidget> watchedWindow_;
};

}  // namespace vx::views
