// The compare pop-over over 999 exams in a 1280 x 720 window on the fake platform and a manual
// clock, its exams, tenant settings and EAM flag given as values (no service): opening it (the
// 999 analyses after the first frame, the first rows built and the window painted) beside 999
// bare GraphDataBuilders with the same six graphs; and the repaint after the list scrolled by one
// row, whose target is under 8 ms. The cases run interleaved (random interleaving, several
// repetitions) unless told otherwise on the command line.
#include <benchmark/benchmark.h>

#include "screen_bench_support.h"

#include <QApplication>
#include <QScrollBar>
#include <memory>
#include <vector>

#include "core/graph/graph_data_builder.h"
#include "platform/fakes/fake_platform_services.h"
#include "platform/platform_services.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/exam_history_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/newest_exam_provider.h"
#include "state/provider_override.h"
#include "utils/after_frame.h"
#include "utils/manual_clock.h"
#include "views/router/app_router.h"
#include "views/screens/patient/graph/popovers/compare_popover.h"
#include "views/shared/theme/motion.h"

namespace {

using namespace vx;

constexpr int examCount = 999;

// An exam of a 40-year-old woman; `shift` moves the readings so that each exam draws its own graph.
std::shared_ptr<const Exam> exam(int index) {
  Json flat{{"id", "exam-" + std::to_string(index)},
            {"method", index % 2 ? "jing_well" : "source"},
            {"screening_mode", false},
            {"created_at", "2024-03-05T15:30:00.000000Z"},
            {"patient", {{"id", "p1"}, {"gender", "F"}, {"dob", "1984-04-02T00:00:00.000000Z"}}}};
  int v = 60 + index * 7;
  for (const char* ch : {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"}) {
    flat[std::string("l") + ch] = 30 + v % 150;
    flat[std::string("r") + ch] = 30 + (v + 17) % 150;
    v += 23;
  }
  return std::make_shared<const Exam>(Exam::fromJson(flat));
}

const GraphDataFlags sixGraphs{.includeBaseline = true,
                               .includeByElement = true,
                               .includeEnergyCycle = true,
                               .includeHorary = true,
                               .includeOrb = true,
                               .includeYinYang = true};

struct Bench {
  Bench()
      : services(platform::fakes::makeFakePlatformServices()),
        clockScope(clock),
        preferences(screen_bench::builtInPreferences()) {
    platform::setServices(services.get());
    for (int i = 0; i < examCount; ++i) exams << exam(i);
    patient = std::make_shared<const Patient>(*exams.front()->patient);
    container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
        state::overrideWith(providers::databasePreferencesProvider, providers::DatabasePreferencesMap(preferences)),
        state::overrideWith(providers::localBooleanPreferenceProvider(QStringLiteral("preference_eam_enabled")),
                            std::optional<bool>(false)),
        state::overrideWith(providers::newestExamProvider, providers::ExamRecord(exams.front())),
        state::overrideWith(providers::examHistoryProvider(std::optional<Timestamp>(), true), exams)});
    container->notifier(providers::currentPatientProvider).set(patient);
    window = std::make_unique<QWidget>();
    router = new views::AppRouter(window.get());
    window->resize(1280, 720);
    window->show();
    frame();
  }
  ~Bench() {
    close();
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
  // The pop-over made, its analyses run after the first frame, its first rows built and painted.
  void open() {
    popover = new views::popovers::ComparePopover(context(), {}, window.get());
    popover->setGeometry(window->rect());
    popover->show();
    frame();
    frame();
    window->repaint();
  }
  void close() {
    delete popover;
    popover = nullptr;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::unique_ptr<platform::PlatformServices> services;
  ManualClock clock;
  ManualClock::Scope clockScope;
  views::motion::Scope still{false};
  std::shared_ptr<const TenantPreferences> preferences;
  providers::SharedList<Exam> exams;
  std::shared_ptr<const Patient> patient;
  std::unique_ptr<state::ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  views::AppRouter* router = nullptr;
  views::popovers::ComparePopover* popover = nullptr;
};

Bench* bench = nullptr;

void BM_Open(benchmark::State& state) {
  std::size_t rows = 0;
  for (auto _ : state) {
    bench->open();
    state.PauseTiming();
    rows = bench->popover->examList() ? bench->popover->examList()->liveRows().size() : 0;
    bench->close();
    state.ResumeTiming();
  }
  state.counters["rows_built"] = double(rows);
}

void BM_BareBuilders(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& shown : bench->exams) {
      GraphDataBuilder builder(false, shown, bench->patient, *bench->preferences, sixGraphs);
      benchmark::DoNotOptimize(builder.treatment);
    }
}

// One row further down (or back up at the end), the rows placed and the window painted.
void BM_RowScrollRepaint(benchmark::State& state) {
  bench->open();
  auto* list = bench->popover->examList();
  QScrollBar* bar = list->verticalScrollBar();
  std::size_t most = 0;
  for (auto _ : state) {
    const int next = bar->value() + list->rowHeight();
    bar->setValue(next > bar->maximum() ? 0 : next);
    bench->window->repaint();
    most = std::max(most, list->liveRows().size());
  }
  state.counters["live_rows_most"] = double(most);
  bench->close();
}

}  // namespace

int main(int argc, char** argv) {
  screen_bench::useOffscreenPlatform();
  QApplication app(argc, argv);
  screen_bench::loadAssets(QStringLiteral(VX_DATA_DIR));
  Bench fixture;
  bench = &fixture;
  screen_bench::runInterleaved(argc, argv,
                               {{"open999/analyses+first_rows+paint", BM_Open},
                                {"open999/bare_999_GraphDataBuilders", BM_BareBuilders},
                                {"list/row_scroll_repaint", BM_RowScrollRepaint}});
  bench = nullptr;
  return 0;
}
