// A ten-page visit report from the canvas to the finished bytes: the exam pages (scan summary,
// balance summary, balance graph, meridian function) and the care pages (treatment plan, dietary recommendations,
// visit notes) built from their records, converted by the export engine, flowed onto Letter
// pages with the chrome, the qpdf pass and a two-page cover, as the e-mail drawer asks for it;
// beside a bare QPdfWriter writing the same texts on as many pages. "x_bare" is the ratio.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <chrono>
#include <optional>

#include "report_card.h"
#include "visit_report_records.h"
#include "utils/clock.h"
#include "views/screens/reports/export/pdf_builder.h"
#include "print/print_text.h"
#include "views/screens/reports/export/veltrix_pdf_export.h"
#include "utils/sqlite/database_settings.h"
#include "views/screens/reports/report_canvas.h"

namespace {

using namespace vx;
using namespace vx::pdf;
using namespace vx::views::reports;
using namespace vx::test::reports;
using Clock = std::chrono::steady_clock;
using vx::bench::coverPdf;

QCoro::Task<QByteArray> ready(QByteArray bytes) { co_return bytes; }

// The whole road: canvas, export engine, document with chrome, pass and cover.
QByteArray visitReport(const ReportCanvasInputs& inputs, const QByteArray& cover, int* pages) {
  const auto data = std::make_shared<ReportGraphData>(false, inputs.patient, inputs.preferences);
  auto delegate = std::make_shared<providers::ExportDelegate>(PdfBuilder::reportPage());
  QObject owner;
  ReportCanvas::registerFrame(*delegate, &owner, [inputs, data] {
    return ReportCanvas::Source{inputs, data, {}, vx::bench::visitLoaders()};
  });
  PdfContent content = vx::bench::finish(veltrixExportToPdfWidget(delegate, ReportCanvas::frameId));
  PdfDocument measure;
  measure.addMultiPage({.format = PdfBuilder::reportPage(), .blocks = PdfBuilder::flattenColumns({content.root})});
  *pages = measure.pageCount();
  const QObject view;
  ReportPdfRequest request;
  request.patientDisplayName = QStringLiteral("Ada Lovelace");
  request.content = content;
  request.coverPage = ready(cover);
  request.email = true;
  const auto result =
      vx::bench::finish(PdfBuilder::exportPdfReport(PdfViewContext{&view, nullptr, nullptr}, std::move(request)));
  return QByteArray::fromBase64(result.base64.value_or(QString()).toLatin1());
}

// The same texts written line by line by a bare writer, on `pages` pages.
QByteArray bareTexts(const QStringList& texts, int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(72);
  writer.setPageSize(QPageSize(QPageSize::Letter));
  QPainter painter(&writer);
  painter.setFont(QFont(QStringLiteral("Inter"), 10));
  const int perPage = std::max<int>(1, int(texts.size() + pages - 1) / std::max(1, pages));
  for (int i = 0; i < texts.size(); ++i) {
    if (i > 0 && i % perPage == 0) writer.newPage();
    painter.drawText(QRectF(18, 36 + (i % perPage) * 14, 540, 14), texts[i]);
  }
  painter.end();
  return bytes;
}

void reportBesideBare(benchmark::State& state) {
  const ReportCanvasInputs inputs = vx::bench::visitInputs();
  const QByteArray cover = coverPdf();
  const auto data = std::make_shared<ReportGraphData>(false, inputs.patient, inputs.preferences);
  const QStringList texts =
      textsOf(vx::bench::finish(ReportCanvas::buildLoaded(inputs, data, {}, vx::bench::visitLoaders())));
  double report = 0, bare = 0;
  int pages = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const QByteArray finished = visitReport(inputs, cover, &pages);
    report += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    const QByteArray plain = bareTexts(texts, pages);
    bare += std::chrono::duration<double>(Clock::now() - start).count();
    if (finished.isEmpty()) state.SkipWithError("the report delivered nothing");
    benchmark::DoNotOptimize(finished.constData());
    benchmark::DoNotOptimize(plain.constData());
  }
  const double n = double(state.iterations());
  state.counters["pages"] = pages;
  state.counters["report_ms"] = report / n * 1000;
  state.counters["bare_ms"] = bare / n * 1000;
  state.counters["x_bare"] = report / bare;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("TZ", "America/New_York");
  QGuiApplication app(argc, argv);
  vx::setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));
  benchmark::RegisterBenchmark("visit_report/canvas_to_bytes_beside_bare", reportBesideBare)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(10);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
