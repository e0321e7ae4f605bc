// The reports workspace on screen, in a 1280 x 720 window on the fake platform:
// - the preview of a ten-page visit report (the records of the visit report benchmark): a scroll
//   step (120 px further down, back to the top at the end, the window painted) and a zoom step
//   (100 % <-> 125 %, painted), each beside laying out and painting the same sheet once, as a
//   preview that paints its pages on every repaint would; "x_once" is the ratio, and a step that
//   lays the sheet out again fails the run;
// - the records index over 200 days of one graph each, scrolled through to its last row and
//   painted: the second opening, whose 200 thumbnails are cached, beside the first, whose cache
//   was emptied; "x_first" is the ratio.
// Both sides of a ratio are timed in the same iteration, one after the other.
#include <benchmark/benchmark.h>

#include "screen_bench_support.h"
#include "visit_report_records.h"
#include "wall_figures.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>
#include <memory>

#include "platform/fakes/fake_platform_services.h"
#include "platform/platform_services.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "state/provider_override.h"
#include "utils/app_preference.h"
#include "utils/manual_clock.h"
#include "views/router/app_router.h"
#include "views/screens/reports/components/report_page_chrome.h"
#include "views/screens/reports/records_index_selector.h"
#include "views/screens/reports/report_canvas.h"
#include "views/screens/reports/report_preview_pane.h"
#include "views/shared/theme/motion.h"

namespace {

using namespace vx;
using namespace vx::views::reports;
using namespace vx::test::reports;
using vx::bench::msSince;
using vx::bench::Wall;

constexpr int indexDays = 200;

// The visit's records and a second plan of the day: ten pages of sheet.
ReportCanvasInputs tenPages() {
  ReportCanvasInputs inputs = vx::bench::visitInputs();
  inputs.selectedRecords[QStringLiteral("plan-b")] = fullPlan("plan-b", "2025-10-30T17:00:00Z");
  return inputs;
}

// 200 days, newest first, of one graph each, every exam with its own readings.
std::vector<VisitDay> graphDays() {
  std::vector<VisitDay> days;
  const QDate last(2025, 10, 30);
  for (int i = 0; i < indexDays; ++i) {
    const QDate day = last.addDays(-i);
    std::array<int, 12> left{}, right{};
    for (int c = 0; c < 12; ++c) {
      left[c] = 40 + (i * 7 + c * 23) % 150;
      right[c] = 40 + (i * 11 + c * 17) % 150;
    }
    const QString time = day.toString(Qt::ISODate) + QStringLiteral("T14:00:00Z");
    days.emplace_back(day.toString(Qt::ISODate), QList<OfficeVisitItem>{graphItem(QStringLiteral("graph-%1").arg(i),
                                                                                  time, examAttributes(left, right))});
  }
  return days;
}

struct Bench {
  Bench()
      : services(platform::fakes::makeFakePlatformServices()),
        clockScope(clock),
        preferences(tenantDefaults()),
        inputs(tenPages()) {
    platform::setServices(services.get());
    container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{state::overrideWith(
        providers::databasePreferencesProvider,
        providers::DatabasePreferencesMap(std::make_shared<const TenantPreferences>(preferences)))});
    container->notifier(providers::currentPatientProvider).set(inputs.patient);
    window = std::make_unique<QWidget>();
    router = new views::AppRouter(window.get());
    window->resize(1280, 720);
    window->show();
    frame();

    const auto data = std::make_shared<ReportGraphData>(false, inputs.patient, inputs.preferences);
    report = vx::bench::finish(ReportCanvas::buildLoaded(inputs, data, {}, vx::bench::visitLoaders()));
    header = ReportPageHeader::build(QStringLiteral("Demo Clinic"), QStringLiteral("1 Main Street, Springfield"),
                                     QStringLiteral("555-0100"), std::nullopt);
    days = graphDays();
  }
  ~Bench() {
    window.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    container.reset();
    platform::setServices(nullptr);
  }
  void frame() { screen_bench::frame(clock); }
  views::ScreenContext context() {
    return views::ScreenContext{
        .container = container.get(), .router = router, .services = services.get(), .clock = &clock};
  }

  // The preview pane over the window, at 100 %, showing the report.
  ReportPreviewPane* openPreview() {
    try {
      AppPreference::set(prefs::reportPreviewZoom, 1.0);
    } catch (const std::exception&) {}
    auto* pane = new ReportPreviewPane({}, window.get());
    pane->setGeometry(window->rect());
    pane->show();
    pane->setInputs({.hasSelection = true, .hasContent = true, .reportView = report, .pageHeader = header});
    frame();
    window->repaint();
    return pane;
  }

  // The sheet laid out, recorded and painted whole at `width`, as a preview that paints its pages
  // on every repaint would.
  double paintOnce(int width) {
    const auto start = Wall::now();
    ReportSheetView sheet;
    sheet.setContent(header, report, ReportPageFooter::build());
    sheet.setScale(width / ReportSheetView::sheetWidth);
    QImage image(sheet.size(), QImage::Format_ARGB32_Premultiplied);
    sheet.render(&image);
    benchmark::DoNotOptimize(image.constBits());
    return msSince(start);
  }

  // The records index over the window, scrolled through to its last row and painted.
  RecordsIndexSelector* openIndex() {
    auto* index = new RecordsIndexSelector(context(), {}, window.get());
    index->setGeometry(0, 0, 400, window->height());
    index->show();
    index->setInputs({.visitDays = days, .preferences = preferences});
    frame();
    QScrollBar* bar = index->findChild<QScrollArea*>(QStringLiteral("recordsIndex.list"))->verticalScrollBar();
    for (int guard = 0; index->builtRows() < int(index->rows().size()) && guard < 10 * indexDays; ++guard) {
      bar->setValue(bar->maximum());
      QApplication::processEvents();
    }
    window->repaint();
    return index;
  }
  void close(QWidget* widget) {
    delete widget;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::unique_ptr<platform::PlatformServices> services;
  ManualClock clock;
  ManualClock::Scope clockScope;
  views::motion::Scope still{false};
  TenantPreferences preferences;
  ReportCanvasInputs inputs;
  std::unique_ptr<state::ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  views::AppRouter* router = nullptr;
  pdf::NodePtr report;
  pdf::NodePtr header;
  std::vector<VisitDay> days;
};

Bench* theBench = nullptr;

// `step` moves the preview (scroll or zoom); each is timed with the repaint that follows it,
// beside one whole layout and painting of the sheet.
template <class Step>
void previewStep(benchmark::State& state, Step step) {
  ReportPreviewPane* pane = theBench->openPreview();
  ReportSheetView* sheet = pane->sheet();
  const int recordings = sheet->recordings();
  const int tiles = sheet->tilesDrawn();
  QScrollBar* bar = pane->findChild<QScrollArea*>(QStringLiteral("reportPreview.scroll"))->verticalScrollBar();
  std::vector<double> steps, once;
  for (auto _ : state) {
    auto start = Wall::now();
    step(pane, bar);
    theBench->window->repaint();
    steps.push_back(msSince(start));
    once.push_back(theBench->paintOnce(sheet->width()));
  }
  if (sheet->recordings() != recordings) state.SkipWithError("a step laid the sheet out again");
  const auto s = vx::bench::figuresOf(steps);
  const auto o = vx::bench::figuresOf(once);
  state.counters["pages"] = sheet->sheetSize().height() / 792;
  state.counters["step_ms"] = s.median;
  state.counters["step_p99_ms"] = s.p99;
  state.counters["once_ms"] = o.median;
  state.counters["x_once"] = s.median / o.median;
  state.counters["tiles_per_step"] = double(sheet->tilesDrawn() - tiles) / double(state.iterations());
  theBench->close(pane);
}

void BM_PreviewScroll(benchmark::State& state) {
  previewStep(state, [](ReportPreviewPane*, QScrollBar* bar) {
    const int next = bar->value() + 120;
    bar->setValue(next > bar->maximum() ? 0 : next);
  });
}

void BM_PreviewZoom(benchmark::State& state) {
  previewStep(state, [](ReportPreviewPane* pane, QScrollBar*) {
    pane->setZoom(pane->zoom() == 1.0 ? 1.25 : 1.0);
    QApplication::processEvents();
  });
}

// The first opening after the cache was emptied (200 other entries push every thumbnail out),
// then the second.
void BM_IndexSecondOpening(benchmark::State& state) {
  auto& cache = _CachedBaselineThumbnail::_thumbnails();
  std::vector<double> first, second;
  int drawnFirst = 0, drawnSecond = 0;
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (std::size_t i = 0; i < _CachedBaselineThumbnail::cacheSize; ++i)
      cache.putIfAbsent(QStringLiteral("bench-evict-%1-%2").arg(round).arg(i), [] { return QPixmap(); });
    int drawn = _CachedBaselineThumbnail::drawn();
    auto start = Wall::now();
    QWidget* index = theBench->openIndex();
    first.push_back(msSince(start));
    drawnFirst = _CachedBaselineThumbnail::drawn() - drawn;
    theBench->close(index);
    drawn = _CachedBaselineThumbnail::drawn();
    start = Wall::now();
    index = theBench->openIndex();
    second.push_back(msSince(start));
    drawnSecond = _CachedBaselineThumbnail::drawn() - drawn;
    theBench->close(index);
  }
  if (drawnFirst != indexDays || drawnSecond != 0) state.SkipWithError("the thumbnails were not drawn once each");
  const auto f = vx::bench::figuresOf(first);
  const auto s = vx::bench::figuresOf(second);
  state.counters["thumbnails_first"] = drawnFirst;
  state.counters["thumbnails_second"] = drawnSecond;
  state.counters["first_ms"] = f.median;
  state.counters["second_ms"] = s.median;
  state.counters["x_first"] = s.median / f.median;
}

}  // namespace

int main(int argc, char** argv) {
  screen_bench::useOffscreenPlatform();
  qputenv("TZ", "America/New_York");
  QApplication app(argc, argv);
  screen_bench::loadAssets(QStringLiteral(VX_DATA_DIR));
  Bench fixture;
  theBench = &fixture;
  screen_bench::runInterleaved(argc, argv,
                               {{"preview10/scroll_step_beside_paint_once", BM_PreviewScroll},
                                {"preview10/zoom_step_beside_paint_once", BM_PreviewZoom},
                                {"index200/second_opening_beside_first", BM_IndexSecondOpening}});
  theBench = nullptr;
  return 0;
}
