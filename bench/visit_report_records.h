#pragma once

// What the report benchmarks share: running a task to its end on an event loop of its own, and a
// visit's records as the report page tests make them (notes, an attachment, a complaint, a photo,
// a pain location, a graph with its previous exam and a full treatment plan), with the exam and
// care switches that make about ten pages of them, the pictures loaded without the service.

#include <QEventLoop>
#include <QImage>
#include <optional>

#include "care_fixture.h"
#include "report_fixture.h"
#include "views/screens/reports/report_canvas.h"

namespace vx::bench {

template <class T>
QCoro::Task<> drive(QCoro::Task<T> task, std::optional<T>* out, QEventLoop* loop) {
  *out = co_await std::move(task);
  loop->quit();
}

// Runs the task on an event loop of its own until it has finished.
template <class T>
T finish(QCoro::Task<T> task) {
  QEventLoop loop;
  std::optional<T> out;
  auto driving = drive(std::move(task), &out, &loop);
  if (!out) loop.exec();
  return std::move(*out);
}

inline views::reports::ReportCanvasInputs visitInputs() {
  using namespace vx::test::reports;
  ReportPreset t = everyCareSwitch();
  t.scanSummary = true;
  t.meridianBalanceSummary = true;
  t.graphsBaseline = true;
  t.graphsInformation = true;
  auto records = visitRecords("2025-10-30T16:00:00Z");
  records.push_back(graphItem("exam-1", "2025-10-30T14:00:00Z", imbalancedExam(), earlierExam()));
  records.push_back(fullPlan("plan-a", "2025-10-30T15:00:00Z"));
  return inputsOf(t, records);
}

inline views::reports::CareLoaders visitLoaders() {
  views::reports::CareLoaders out;
  out.photo = [](QString, QSize) -> QCoro::Task<std::optional<QImage>> { co_return std::nullopt; };
  out.pointLookup = vx::test::reports::drawnPointLookup();
  return out;
}

}  // namespace vx::bench
