#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "utils/clock.h"
#include "views/shared/forms/app_form.h"
#include "views/shared/forms/row_alignment.h"

namespace vx::views {

class AppText;

class TapArea;

// Track sizes of the switch: medium 35 x 18, large 50 x 26.
enum class SwitchSize { medium, large };
QSize switchTrackSize(SwitchSize size);
// Whether the side texts' weights follow the value.
enum class SwitchTextColorStyle { colorized, plain };

// The switch's track with its knob, painted. It is a checkable button for the keyboard and for
// screen readers (checked while the value is on); a press asks the field instead of toggling.
class SwitchTrack : public QAbstractButton {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds animationTime{250};
  SwitchTrack(QSize trackSize, QWidget* parent = nullptr);

  // Where the knob is: 0 at the left, 1 at the right.
  double knobPosition() const { return knob_; }
  // Moves the knob to its side in 250 ms on the application clock.
  void moveKnob(bool right);
  QSize sizeHint() const override;

signals:
  void tapped();

protected:
  void paintEvent(QPaintEvent* event) override;
  void nextCheckState() override;

private:
  void step();

  QSize track_;
  double knob_ = 0;
  double from_ = 0;
  double to_ = 0;
  std::chrono::milliseconds startedAt_{0};
  Clock::TimerId timer_ = 0;
};

// The on/off switch of the kit: a text left of the track, the track, a text right of it. Its
// value (a flag, or none while unset) lives in the form under `name`; unset counts as off, and an
// unset switch reacts only to its track.
class AppSwitchField : public QWidget {
  Q_OBJECT
public:
  struct Options {
    QString name{};
    std::optional<bool> initialValue{};
    QString offText = QStringLiteral("Off");
    QString onText = QStringLiteral("On");
    // Replace the texts (the field takes them).
    QWidget* offLabel = nullptr;
    QWidget* onLabel = nullptr;
    SwitchSize switchSize = SwitchSize::medium;
    SwitchTextColorStyle textColorStyle = SwitchTextColorStyle::plain;
    RowAlignment alignment = RowAlignment::center;
    // Asked before every change with the new value; false cancels it.
    std::function<bool(bool)> beforeChange{};
    std::function<void(bool)> onChanged{};
  };

  AppSwitchField(FormKey form, Options options, QWidget* parent = nullptr);

  FormFieldState* fieldState() const { return field_; }
  SwitchTrack* track() const { return track_; }
  TapArea* offArea() const { return off_; }
  TapArea* onArea() const { return on_; }
  // The side texts (none when a label view replaces them).
  AppText* offTextLabel() const { return offText_; }
  AppText* onTextLabel() const { return onText_; }

private:
  std::optional<bool> value() const;
  void request(bool next);
  void showValue();

  Options options_;
  QPointer<FormFieldState> field_;
  SwitchTrack* track_ = nullptr;
  TapArea* off_ = nullptr;
  TapArea* on_ = nullptr;
  AppText* offText_ = nullptr;
  AppText* onText_ = nullptr;
};

}  // namespace vx::views
