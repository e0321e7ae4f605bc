#pragma once

#include <QPointer>

#include <QWidget>
#include <functional>

#include "state/state.h"
#include "exam_flow/reading_capture.h"
#include "views/shared/animation/clock_animation.h"

namespace vx::views {

// The reading capture as the info bar shows it: the value in large bold digits and, in timed
// mode, the countdown dial below them, whose grey, elapsed part grows clockwise from the top over
// the good-pressure green. On screens taller than 750 logical pixels the dial is 80 x 80 with
// slices of radius 40, otherwise 40 x 40 with slices of radius 25. The dial moves to a new value
// linearly over 150 ms.
class NewExamMeasurementTimer : public QWidget {
  Q_OBJECT
public:
  static constexpr int tallScreen = 750;
  static constexpr double digitsSize = 40;
  static constexpr std::chrono::milliseconds transition{150};

  // `shared`: the capture of the exam screen's flow, shown rather than a capture of its own (two
  // captures would both accept every point).
  NewExamMeasurementTimer(state::ProviderContainer& container, std::function<void()> save, QWidget* parent = nullptr,
                          exam::ReadingCapture* shared = nullptr);

  exam::ReadingCapture& capture() { return *capture_; }
  // The digits as shown.
  QString digits() const;
  bool dialShown() const;
  // The dial's box and its slices' radius at this screen height.
  int dialBoxSize() const;
  int sliceRadius() const;
  // The elapsed percent the dial draws now, and the one it moves to.
  double drawnProgress() const;
  double targetProgress() const { return to_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void changed();
  QFont digitsFont() const;
  int digitsHeight() const;
  int dialExtent() const;

  QPointer<exam::ReadingCapture> capture_;
  ClockAnimation dial_;
  double from_ = 0;
  double to_ = 0;
};

}  // namespace vx::views
