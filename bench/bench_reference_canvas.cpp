// The reference screen's live canvas repainting a 2048-pixel point picture at zoom 2 in the
// canvas of a 1280 x 720 window (670 x 614), beside a bare drawImage of the same picture under the
// same transform, in one run.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "views/screens/body_reference/body_reference_image_canvas.h"
#include "views/screens/patient/graph/painting/point_image_painter.h"

namespace {

using vx::views::body_reference::BodyReferenceImageCanvas;

constexpr int side = 2048;
const QSizeF canvas(1280 - 610, 720 - 106);

// What both benchmarks share: the same picture, transform and target image, so that their times
// differ only by the painting code.
struct Scene {
  QImage picture;
  vx::providers::BodyReferenceProviderData data;
  QTransform transform;
  QImage target{canvas.toSize(), QImage::Format_ARGB32_Premultiplied};

  Scene() {
    QImage source(side, side, QImage::Format_RGB32);
    source.fill(Qt::darkCyan);
    QPainter p(&source);
    // Stripes 32 pixels wide, one every 64, give the scaler edges to work on instead of one flat
    // colour.
    for (int i = 0; i < side; i += 64) p.fillRect(i, 0, 32, side, Qt::darkGray);
    p.end();
    // Converted once here to the target's pixel format, so no repaint has to convert the picture.
    picture = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto coord = std::make_shared<vx::PointCoord>();
    // The record carries only the dimensions; the pixels are passed to the painters separately as
    // `picture`.
    coord->image = vx::ReferenceImage{
        .image = std::nullopt, .name = "c", .extension = "png", .width = double(side), .height = double(side)};
    coord->center_x = 1024;
    coord->center_y = 512;
    coord->zoom_level = 200;
    coord->target_width = 40;
    coord->target_height = 40;
    data.pointCoord = coord;
    data.pointNumber = 9;
    data.currentPoint = QStringLiteral("LU 9");
    // Needs the coordinates filled in above, since the fit scale is computed from them.
    const double s = vx::views::PointImagePainter::scaleFor(coord.get(), canvas);
    // Doubles the fitted picture and moves the point (1024, 512) to the canvas middle, (335, 307).
    // If s were 0.3, the horizontal shift would be 335 - 1024 * 0.3 * 2 = -279.4, and x = 1024
    // would land at 614.4 - 279.4 = 335.
    transform = QTransform(2, 0, 0, 2, canvas.width() / 2 - 1024 * s * 2, canvas.height() / 2 - 512 * s * 2);
  }
};

// Built on the first call, which comes from a benchmark before its timed loop, and so after main
// has created the application.
Scene& scene() {
  static Scene s;
  return s;
}

void BM_LiveCanvasRepaint(benchmark::State& state) {
  Scene& s = scene();
  for (auto _ : state) {
    QPainter painter(&s.target);
    BodyReferenceImageCanvas::paintView(painter, canvas, s.picture, s.data, QStringLiteral("Reference"), s.transform,
                                        false);
    painter.end();
    benchmark::DoNotOptimize(s.target.constBits());
  }
}

void BM_BareDrawImage(benchmark::State& state) {
  Scene& s = scene();
  const double fit = vx::views::PointImagePainter::scaleFor(s.data.pointCoord.get(), canvas);
  for (auto _ : state) {
    QPainter painter(&s.target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(s.transform);
    // Must follow setTransform, which replaces the whole matrix. The scale then applies to the
    // picture first and the zoom and shift after it, so picture pixels land where the scene's
    // transform expects them.
    painter.scale(fit, fit);
    painter.drawImage(QPointF(0, 0), s.picture);
    painter.end();
    benchmark::DoNotOptimize(s.target.constBits());
  }
}

// Interleaved: bare, live, bare, live.
BENCHMARK(BM_BareDrawImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveCanvasRepaint)->Unit(benchmark::kMillisecond);
// The second pair measures both sides again later in the run; drift in machine load shows as a gap
// between rows of the same name.
BENCHMARK(BM_BareDrawImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveCanvasRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before the application is constructed, and it overrides whatever platform the environment
  // names.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
