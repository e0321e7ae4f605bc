// The treatment plan table of a 40-point plan: a published side toggle (a new plan record with
// one point's left side switched, handed to the table, laid out and painted) beside a repaint of
// the unchanged table. Both run in one loop, one after the other, so machine load falls on both
// alike; each sample is timed on its own for the median and the 99th percentile. The target is
// one 60 Hz frame (16.7 ms) for the toggle.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLayout>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "state/provider_container.h"
#include "utils/sqlite/database_settings.h"
#include "views/screens/patient/treatment_plan/treatment_plan_table.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int pointCount = 40;
constexpr int width = 630;

std::shared_ptr<const vx::TreatmentPlan> plan(int toggled) {
  vx::TreatmentPlan p;
  p.id = QStringLiteral("plan-1");
  QList<vx::TreatmentPlanPoint> points;
  static const char* const reasons[] = {nullptr, "Y/Y Divergence", "L/R Divergence", "Extraordinary Vessel"};
  for (int i = 0; i < pointCount; ++i) {
    vx::TreatmentPlanPoint point;
    point.id = QStringLiteral("point-%1").arg(i);
    point.itemName = QStringLiteral("LU %1").arg(i % 11 + 1);
    point.treatmentModality = i % 3 ? QStringLiteral("tonify") : QStringLiteral("sedate");
    if (reasons[i % 4]) point.itemReason = QString::fromLatin1(reasons[i % 4]);
    point.left = (i == toggled) ? false : true;
    point.right = true;
    points << point;
  }
  p.points = points;
  return std::make_shared<const vx::TreatmentPlan>(std::move(p));
}

double paint(QWidget& table) {
  const auto start = Clock::now();
  table.resize(width, table.heightForWidth(width) > 0 ? table.heightForWidth(width) : table.sizeHint().height());
  if (table.layout()) table.layout()->activate();
  QImage image(table.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  table.render(&image);
  benchmark::DoNotOptimize(image.constBits());
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What the event loop does between frames: the layout requests and the deletions of the replaced
// rows. Without it the queue of posted events grows with every loop and each deleted widget scans
// all of it, so the loop would time the queue rather than the table.
void drainPostedEvents() {
  QApplication::sendPostedEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double percentile(std::vector<double> samples, double p) {
  std::sort(samples.begin(), samples.end());
  const auto at = std::min(samples.size() - 1, std::size_t(p * double(samples.size() - 1) + 0.5));
  return samples[at];
}

void toggleBesideRepaint(benchmark::State& state) {
  vx::state::ProviderContainer container;
  vx::views::ScreenContext context;
  context.container = &container;
  vx::views::TreatmentPlanTable table(context, {.treatmentPlan = plan(-1)});
  paint(table);
  std::vector<double> toggles, repaints;
  int turn = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    table.setTreatmentPlan(plan(turn++ % 2 ? -1 : 7));
    drainPostedEvents();
    const double laidOut = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    toggles.push_back(laidOut + paint(table));
    drainPostedEvents();
    repaints.push_back(paint(table));
    drainPostedEvents();
  }
  state.counters["toggle_median_ms"] = percentile(toggles, 0.5);
  state.counters["toggle_p99_ms"] = percentile(toggles, 0.99);
  state.counters["repaint_median_ms"] = percentile(repaints, 0.5);
  state.counters["repaint_p99_ms"] = percentile(repaints, 0.99);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  vx::setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));
  const QDir fonts(QStringLiteral(VX_DATA_DIR "/assets/fonts/inter/static"));
  for (const char* face : {"inter_regular", "inter_medium", "inter_bold"})
    QFontDatabase::addApplicationFont(fonts.filePath(QLatin1String(face) + QStringLiteral(".ttf")));
  benchmark::RegisterBenchmark("plan_table_40/toggle_beside_repaint", toggleBesideRepaint)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(200);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
