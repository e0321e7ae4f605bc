#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>

#include "state/provider_watcher.h"
#include "views/shared/animation/clock_animation.h"

namespace vx::views {

// The live chart of the readings of the point being measured (the exam state's rolling list),
// 160 wide and at most 100 high. A change of the readings moves the line to its new points
// linearly over 150 ms.
class NewExamMeasurementGraph : public QWidget {
  Q_OBJECT
public:
  static constexpr int chartWidth = 160;
  static constexpr int maxHeight = 100;
  static constexpr std::chrono::milliseconds transition{150};

  NewExamMeasurementGraph(state::ProviderContainer& container, QWidget* parent = nullptr);

  // The chart's points of a list of readings.
  static QList<QPointF> graphData(const QList<int>& readings);

  // The points the chart is moving to, and those drawn now.
  const QList<QPointF>& targetPoints() const { return to_; }
  QList<QPointF> drawnPoints() const;

  QSize sizeHint() const override { return QSize(chartWidth, maxHeight); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void rebuild();

  state::ProviderWatcher watcher_;
  ClockAnimation progress_;
  QList<QPointF> from_;
  QList<QPointF> to_;
};

}  // namespace vx::views
