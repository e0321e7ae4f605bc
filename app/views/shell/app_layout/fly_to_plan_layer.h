#pragma once

// The layer over a page frame through which an added item flies into the treatment plan tab:
// a 30 x 30 picture of the item's view at 70 % opacity jumps for 300 ms (ease-in-out) and then
// flies for 300 ms (ease-in) onto the tab (the view named AppConstant::treatmentPlanButtonKey).
// It lets every tap through.

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <chrono>

#include <qcoro/qcorotask.h>

namespace vx::views {

class ClockAnimation;

class FlyToPlanLayer : public QWidget {
  Q_OBJECT
public:
  static constexpr int copySize = 30;
  static constexpr double copyOpacity = 0.7;
  static constexpr std::chrono::milliseconds jumpDuration{300};
  static constexpr std::chrono::milliseconds flightDuration{300};
  static constexpr int jumpHeight = 40;

  explicit FlyToPlanLayer(QWidget* parent);

  // Flies a copy of the view named `itemKey` in this window to the treatment plan tab; ends when
  // it has landed, or at once when either view is not on screen.
  static QCoro::Task<> run(QPointer<FlyToPlanLayer> self, QString itemKey);

  // The copy's place while one flies (empty otherwise).
  QRect copyPlace() const { return flying_ ? copyRect() : QRect(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QRect copyRect() const;

  ClockAnimation* jump_ = nullptr;
  ClockAnimation* flight_ = nullptr;
  bool flying_ = false;
  QPixmap copy_;
  QPointF from_;
  QPointF to_;
};

}  // namespace vx::views
