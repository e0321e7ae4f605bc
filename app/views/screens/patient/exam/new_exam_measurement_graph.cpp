/*
 * Eases a line of readings from its old shape to its new one. A provider change runs rebuild,
 * which stores the new target and restarts the clock; each clock tick repaints, and paintEvent
 * draws the blend from drawnPoints.
 */
#include "views/screens/patient/exam/new_exam_measurement_graph.h"

#include <QPainter>

#include "providers/new_exam_provider.h"
#include "painting/exam/measurement_chart_painter.h"

namespace vx::views {

using exam::MeasurementChartPainter;

NewExamMeasurementGraph::NewExamMeasurementGraph(state::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), watcher_(container, this, [this] { rebuild(); }), progress_(transition, 1.0, this) {
  setObjectName(QStringLiteral("newExam.measurementGraph"));
  setAccessibleName(QStringLiteral("Live reading chart"));
  setFixedWidth(chartWidth);
  setMaximumHeight(maxHeight);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  connect(&progress_, &ClockAnimation::valueChanged, this, qOverload<>(&QWidget::update));
  watcher_.rebuildNow();
}

QList<QPointF> NewExamMeasurementGraph::graphData(const QList<int>& readings) {
  return MeasurementChartPainter::graphData(readings);
}

void NewExamMeasurementGraph::rebuild() {
  const QList<QPointF> next = graphData(watcher_.watch(providers::newExamProvider)->measurementValues);
  // A rebuild that brings the same points must not restart the movement.
  if (next == to_) return;
  // Taken before to_ and the clock are reset, since drawnPoints reads both: a point halfway from
  // 20 to 40 sets off again from 30.
  from_ = drawnPoints();
  to_ = next;
  progress_.setValue(0);
  progress_.forward();
  update();
}

QList<QPointF> NewExamMeasurementGraph::drawnPoints() const {
  const double t = progress_.value();
  if (t >= 1) return to_;
  // Each point moves from the height its place had; a new place starts from the last old point.
  QList<QPointF> out;
  for (qsizetype i = 0; i < to_.size(); ++i) {
    // With old heights 10 and 20, a new third point at 40 starts at 20 and stands at 30 when t is
    // 0.5.
    const double fromY = i < from_.size() ? from_[i].y() : (from_.isEmpty() ? to_[i].y() : from_.last().y());
    out.append(QPointF(to_[i].x(), fromY + (to_[i].y() - fromY) * t));
  }
  return out;
}

void NewExamMeasurementGraph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  MeasurementChartPainter::paint(painter, QRectF(rect()), MeasurementChartPainter::Inputs{drawnPoints()});
}

}  // namespace vx::views
