// The print engine on ten Letter pages (text cards, every printed graph view drawn by its painter,
// eight pictures captured at ratio 4): laid out, paginated and written, beside a bare QPdfWriter
// that draws the same strings at the same places. "x_bare" records how many bare writes one
// engine write costs; the target is under 1 s per document.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTextItem>
#include <chrono>

#include "graph_view_catalogue.h"
#include "report_card.h"
#include "views/screens/reports/export/pdf_capture_wrapper.h"
#include "print/pdf_document.h"
#include "views/screens/reports/export/pdf_export_override.h"
#include "print/pdf_page_break.h"
#include "print/print_text.h"
#include "utils/sqlite/database_settings.h"

namespace {

using namespace vx::pdf;
using namespace vx::test::graph_views;
using Clock = std::chrono::steady_clock;
using vx::bench::card;

// Letter is 612 x 792 points, so these margins leave 612 - 36 - 36 = 540 by 792 - 36 - 18 = 738
// for content. drawnTexts repeats 540, 738 and the (36, 36) origin as literals; a change here has
// to be made there too, or the bare side draws other places than the engine.
const vx::print::PageFormat letter{QPageSize(QPageSize::Letter), QMarginsF(36, 36, 36, 18)};

NodePtr document(const GraphExam& exam) {
  std::vector<NodePtr> blocks;
  for (int i = 0; i < 18; ++i) blocks.push_back(card(i));
  for (const GraphViewEntry& view : graphViews()) {
    if (!view.printSize) continue;
    const Render r = printRender(*view.printSize, 540);
    // boundedTo caps width and height separately and keeps no aspect ratio: a 700 x 400 box
    // becomes 540 x 400.
    const QSizeF size = view.boxSize(exam, r).boundedTo(QSizeF(540, 600));
    blocks.push_back(pageBreak(size.height()));
    // The paint callback holds pointers to the catalogue entry and the exam, not copies, so both
    // must outlive the node tree.
    blocks.push_back(std::make_shared<PdfExportOverride>(
        size, [view = &view, exam = &exam, r](QPainter& p, const QRectF& box) { view->paint(p, box, *exam, r); },
        QStringLiteral("report-graph-") + view.name));
  }
  const QImage& picture = pictures().bars.hand;
  for (int i = 0; i < 8; ++i)
    blocks.push_back(capture(QStringLiteral("picture-%1").arg(i), std::make_shared<ImageNode>(picture, 120, 90)));
  return column(blocks, 8);
}

// The node tree is built anew on each call, so the engine's time covers building it as well as
// layout, pagination and writing. The page count goes out through `pages` because bareWrite needs
// it to end on the same number of pages.
QByteArray engineWrite(const GraphExam& exam, int* pages) {
  PdfDocument doc;
  doc.addMultiPage({.format = letter, .blocks = topLevelBlocks(document(exam))});
  *pages = doc.pageCount();
  return doc.save();
}

// The strings the engine drew, page by page, where it drew them.
struct DrawnText {
  int page;
  // Baseline origin in points from the page's top left corner, margins included.
  QPointF at;
  QString text;
  QFont font;
};
class RecordingEngine : public QPaintEngine {
public:
  // Not owned, and without a default: it must be set before a painter draws text on the device.
  std::vector<DrawnText>* out;
  int page = 0;
  // QPainter refuses to start on a device whose engine returns false here.
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  // Only the text is wanted; everything else draws nothing.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    // The position is mapped to page coordinates because bareWrite draws with no transform. With
    // the painter moved by (36, 50), text at (10, 12) is recorded at (46, 62).
    out->push_back({page, painter()->transform().map(p), item.text(), item.font()});
  }
  Type type() const override { return User; }
};
// Stands in for a Letter page at 72 dpi, so that one device unit is one point and point-sized
// fonts measure as they do in bareWrite's writer at resolution 72.
class RecordingDevice : public QPaintDevice {
public:
  RecordingEngine engine;
  // Qt declares this getter const yet wants a mutable engine, hence the cast. It hands out the
  // member itself, so drawnTexts can change `engine.page` while the painter is active.
  QPaintEngine* paintEngine() const override { return const_cast<RecordingEngine*>(&engine); }
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return 612;
      case PdmHeight: return 792;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 72;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      default: return 1;
    }
  }
};

// Paints the document that engineWrite saves, but onto the recording device. The result is in
// ascending page order, which bareWrite relies on.
std::vector<DrawnText> drawnTexts(const GraphExam& exam) {
  std::vector<DrawnText> texts;
  const std::vector<NodePtr> blocks = topLevelBlocks(document(exam));
  const Pagination p = paginate(blocks, 540, 738);
  RecordingDevice device;
  device.engine.out = &texts;
  QPainter painter(&device);
  for (size_t i = 0; i < p.pages.size(); ++i) {
    // The device has no pages of its own; the index must be set before the page's blocks are
    // painted, since each text is stamped with it.
    device.engine.page = int(i);
    for (const PlacedBlock& b : p.pages[i].blocks) b.node->paint(painter, QPointF(36, 36 + b.y), PaintContext{});
  }
  return texts;
}

QByteArray bareWrite(const std::vector<DrawnText>& texts, int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  writer.setPageSize(QPageSize(QPageSize::Letter));
  // No margins, because the recorded positions already contain them.
  writer.setPageMargins(QMarginsF());
  QPainter painter(&writer);
  int page = 0;
  for (const DrawnText& t : texts) {
    // A loop rather than a single step, so pages without text are still written: going from page 0
    // to a text on page 3 adds three pages.
    while (page < t.page) {
      writer.newPage();
      ++page;
    }
    painter.setFont(t.font);
    painter.drawText(t.at, t.text);
  }
  // Adds the pages after the last text. The writer opens with one page, so with 10 pages and the
  // last text on index 7, two more follow.
  while (page + 1 < pages) {
    writer.newPage();
    ++page;
  }
  // Ending the painter completes the PDF in the buffer; `bytes` is unfinished until then.
  painter.end();
  return bytes;
}

// Both sides in one loop, one after the other, so machine load falls on both alike.
void engineBesideBare(benchmark::State& state, const GraphExam* exam) {
  // Recorded once ahead of the loop, so neither side's time includes it.
  const std::vector<DrawnText> texts = drawnTexts(*exam);
  double engine = 0;
  double bare = 0;
  int pages = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    // The engine goes first because it fills `pages`, which bareWrite takes below.
    const QByteArray pdf = engineWrite(*exam, &pages);
    engine += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    const QByteArray plain = bareWrite(texts, pages);
    bare += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(pdf.constData());
    benchmark::DoNotOptimize(plain.constData());
  }
  const double n = double(state.iterations());
  state.counters["pages"] = pages;
  // Mean per iteration, from seconds to milliseconds: 2 s over 5 iterations gives 400.
  state.counters["engine_ms"] = engine / n * 1000;
  state.counters["bare_ms"] = bare / n * 1000;
  state.counters["x_bare"] = engine / bare;
  // Only labels the result; a slow run does not fail.
  if (engine / n > 1.0) state.SetLabel("above the 1 s target");
}

}  // namespace

int main(int argc, char** argv) {
  // Must precede the application object, which reads the variable when constructed. A platform
  // already chosen in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  vx::setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));
  loadGraphFonts();
  // The benchmark receives only a pointer to the exam and runs later, so the exam has to stay
  // alive until then.
  static const GraphExam exam = fixtureExam();
  benchmark::RegisterBenchmark("letter_pages/engine_beside_bare", engineBesideBare, &exam)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(5);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
