// The report's document step on ten Letter pages of text cards with a two-page cover in front:
// the chrome (header band, border, footer with the page count), the qpdf pass (information,
// recompression at level 3) and the cover merge, as exportPdfReport runs it for the e-mail drawer,
// beside the same pages written bare by the print engine (no chrome, no pass, no cover).
// "x_bare" records how many bare writes one document step costs.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <chrono>

#include "report_card.h"
#include "views/screens/reports/export/pdf_builder.h"
#include "print/pdf_page_break.h"
#include "print/print_text.h"
#include "utils/sqlite/database_settings.h"

namespace {

using namespace vx::pdf;
using Clock = std::chrono::steady_clock;
using vx::bench::card;
using vx::bench::coverPdf;

// Ten pages: each starts with a break and holds four cards.
NodePtr tenPages() {
  std::vector<NodePtr> blocks;
  for (int page = 0; page < 10; ++page) {
    if (page > 0) blocks.push_back(pageBreak());
    for (int i = 0; i < 4; ++i) blocks.push_back(card(page * 4 + i));
  }
  return column(blocks, 8);
}

QCoro::Task<QByteArray> ready(QByteArray bytes) { co_return bytes; }
// The export never waits here (the cover is ready), so it has ended when this returns.
QCoro::Task<> into(QCoro::Task<PdfDeliveryResult> task, PdfDeliveryResult* out) { *out = co_await task; }

QByteArray documentStep(const QObject& view, const QByteArray& cover) {
  ReportPdfRequest request;
  request.patientDisplayName = QStringLiteral("Ada Lovelace");
  request.content = PdfContent{tenPages(), nullptr};
  request.coverPage = ready(cover);
  request.email = true;
  PdfDeliveryResult result;
  into(PdfBuilder::exportPdfReport(PdfViewContext{&view, nullptr, nullptr}, std::move(request)), &result);
  return QByteArray::fromBase64(result.base64.value_or(QString()).toLatin1());
}

QByteArray barePages(int* pages) {
  PdfDocument document;
  document.addMultiPage({.format = PdfBuilder::reportPage(), .blocks = PdfBuilder::flattenColumns({tenPages()})});
  *pages = document.pageCount();
  return document.save();
}

// Both sides in one loop, one after the other, so machine load falls on both alike.
void documentBesideBare(benchmark::State& state) {
  const QObject view;
  const QByteArray cover = coverPdf();
  double step = 0, bare = 0;
  int pages = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const QByteArray finished = documentStep(view, cover);
    step += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    const QByteArray plain = barePages(&pages);
    bare += std::chrono::duration<double>(Clock::now() - start).count();
    if (finished.isEmpty()) state.SkipWithError("the document step delivered nothing");
    benchmark::DoNotOptimize(finished.constData());
    benchmark::DoNotOptimize(plain.constData());
  }
  const double n = double(state.iterations());
  state.counters["pages"] = pages;
  state.counters["step_ms"] = step / n * 1000;
  state.counters["bare_ms"] = bare / n * 1000;
  state.counters["x_bare"] = step / bare;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  vx::setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));
  benchmark::RegisterBenchmark("report_document/step_beside_bare", documentBesideBare)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(10);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
