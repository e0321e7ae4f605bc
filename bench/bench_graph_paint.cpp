// Graph drawing: each view painted into an image of the graphing screen (a 1280 x 720 window),
// beside a bare fillRect of the same rectangle, and the whole printed (mini) PDF. The target is
// under 8 ms per view; "x_fillRect" records how many bare fills one view costs.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>

#include "graph_view_catalogue.h"

namespace {

using namespace vx::graph;
using namespace vx::test::graph_views;
using Clock = std::chrono::steady_clock;

const QSizeF window(1280, 720);

// The render of a view on the graphing screen, or at its first size when it is not shown there.
Render graphingRender(const GraphViewEntry& view) {
  const bool onGraphingScreen =
      std::find(view.sizes.begin(), view.sizes.end(), GraphSize::responsiveOnGraphingScreen) != view.sizes.end();
  Render r;
  r.size = onGraphingScreen ? GraphSize::responsiveOnGraphingScreen : view.sizes.front();
  r.screen = ScreenScale::ofWindow(window);
  r.area = window;
  r.label = memberName(r.size);
  return r;
}

QRectF boxOf(const GraphViewEntry& view, const GraphExam& exam, const Render& r) {
  const QSizeF size = view.boxSize(exam, r).boundedTo(window);
  return QRectF(QPointF(0, 0), size);
}

// Seconds of one bare fill of the rectangle, over many fills.
double fillSeconds(const QRectF& box) {
  QImage image(window.toSize(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  constexpr int rounds = 2000;
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) painter.fillRect(box, QColor::fromRgb(0xF0 + i % 8, 0xF2, 0xF6));
  return std::chrono::duration<double>(Clock::now() - start).count() / rounds;
}

void paintView(benchmark::State& state, const GraphViewEntry* view, const GraphExam* exam) {
  const Render r = graphingRender(*view);
  const QRectF box = boxOf(*view, *exam, r);
  const double fill = fillSeconds(box);
  QImage image(window.toSize(), QImage::Format_ARGB32_Premultiplied);
  double seconds = 0;
  for (auto _ : state) {
    image.fill(Qt::white);
    const auto start = Clock::now();
    QPainter painter(&image);
    view->paint(painter, box, *exam, r);
    painter.end();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(image.constBits());
  }
  const double perView = seconds / static_cast<double>(state.iterations());
  state.counters["ms_per_view"] = perView * 1000;
  state.counters["x_fillRect"] = perView / fill;
  if (perView > 0.008) state.SetLabel("above the 8 ms target");
}

void bareFill(benchmark::State& state, const GraphViewEntry* view, const GraphExam* exam) {
  const QRectF box = boxOf(*view, *exam, graphingRender(*view));
  QImage image(window.toSize(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  for (auto _ : state) {
    painter.fillRect(box, Qt::white);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void printedPdf(benchmark::State& state, const GraphExam* fixture, const GraphExam* screening) {
  for (auto _ : state) {
    const QByteArray pdf = printViews({fixture, screening});
    benchmark::DoNotOptimize(pdf.constData());
    state.counters["pdf_bytes"] = static_cast<double>(pdf.size());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  loadGraphFonts();
  static const GraphExam fixture = fixtureExam();
  static const GraphExam screening = screeningExam();
  for (const GraphViewEntry& view : graphViews()) {
    const std::string name = view.name.toStdString();
    benchmark::RegisterBenchmark(("paint/" + name).c_str(), paintView, &view, &fixture)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("fillRect/" + name).c_str(), bareFill, &view, &fixture)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("printed_pdf/fixture_and_screening", printedPdf, &fixture, &screening)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
