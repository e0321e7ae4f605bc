#pragma once

#include <QAbstractSlider>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "views/shared/forms/app_form.h"

namespace vx::views {

class AppText;

// The slider of the slider field, painted: the track (active part blue up to the thumb), tick
// marks and tick labels under it, and a tooltip over the thumb while it is dragged. The pointer
// gives a continuous position; the field keeps it truncated toward zero.
class SliderTrack : public QAbstractSlider {
  Q_OBJECT
public:
  explicit SliderTrack(QWidget* parent = nullptr);

  void setInterval(int interval);
  void setShowTicks(bool show);
  // Laid out right to left: the smallest value at the right end, the active part from there to
  // the thumb, the arrow keys following the picture.
  void setRightToLeft(bool rightToLeft);
  bool rightToLeft() const { return invertedAppearance(); }
  // The text of a tick label and of the tooltip, given a value and its default text.
  void setLabelText(std::function<QString(double value, const QString& defaultText)> text);
  void setTooltipText(std::function<QString(double value, const QString& defaultText)> text);

  // The continuous value under a point of the widget, between the ends.
  double positionAt(double x) const;
  // What a press and release of the pointer at `position` do (a screen reader's value).
  void moveTo(double position);
  bool isDragging() const { return dragging_; }
  // The ticks' values, and the tick labels as they are drawn (empty ones take no room).
  QList<int> ticks() const;
  QString tickLabel(int tick) const;
  QString tooltip() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  // Every movement of the pointer on the slider, with the continuous position.
  void moved(double position);
  // The pointer let go, with the continuous position.
  void released(double position);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The wheel scrolls the page the slider sits on, never the value.
  void wheelEvent(QWheelEvent* event) override;

private:
  double trackLeft() const;
  double trackRight() const;
  double xOf(double value) const;

  int interval_ = 1;
  bool showTicks_ = false;
  bool dragging_ = false;
  std::function<QString(double, const QString&)> labelText_;
  std::function<QString(double, const QString&)> tooltipText_;
};

// The kit's whole-number slider with an optional caption above it. Its value lives in the form
// under `name`; every movement stores the position truncated toward zero (and runs onChanged),
// letting go runs onChangeEnd with the same number.
class AppSliderField : public QWidget {
  Q_OBJECT
public:
  struct Options {
    QString name{};
    std::optional<QString> label{};
    int initialValue = 0;
    int min = 0;
    int max = 100;
    int interval = 1;
    bool showTicks = false;
    // The smallest value at the right end.
    bool rightToLeft = false;
    // The text of tick labels and of the tooltip; none keeps the default text.
    std::function<std::optional<QString>(double value, const QString& defaultText)> labelFormatter{};
    std::function<void(int)> onChanged{};
    std::function<void(int)> onChangeEnd{};
  };

  AppSliderField(FormKey form, Options options, QWidget* parent = nullptr);

  FormFieldState* fieldState() const { return field_; }
  SliderTrack* slider() const { return slider_; }
  AppText* label() const { return label_; }

  // labelFormatter's text for the value, or the default text without a formatter or when it
  // gives none.
  QString _formatLabel(double value, const QString& defaultText) const;
  // The number a position stores: truncated toward zero.
  static int wholeNumber(double position);
  // The slider's default text of a value: at most two decimals, no trailing zeros.
  static QString defaultText(double value);

private:
  void take(double position);
  void showValue();

  Options options_;
  QPointer<FormFieldState> field_;
  SliderTrack* slider_ = nullptr;
  AppText* label_ = nullptr;
};

}  // namespace vx::views
