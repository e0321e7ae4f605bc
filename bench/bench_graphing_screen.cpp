// The graphing screen in a 1280 x 720 window on the fake platform and a manual clock, its tenant
// settings, EAM flag and shown exam given as values (no service): a step to another exam (the new
// exam published, the analysis and the eight views built after the frame, the window painted)
// beside the bare GraphDataBuilder of the same exam; a tab switch beside a step; and the repaint
// of the window after a step on its own, whose target is under 8 ms. The cases run interleaved
// (random interleaving, several repetitions) unless told otherwise on the command line.
#include <benchmark/benchmark.h>

#include "screen_bench_support.h"

#include <QApplication>
#include <QVBoxLayout>
#include <chrono>
#include <memory>
#include <vector>

#include "core/graph/graph_data_builder.h"
#include "platform/fakes/fake_platform_services.h"
#include "platform/platform_services.h"
#include "providers/current_patient_provider.h"
#include "providers/database_preferences_provider.h"
#include "providers/local_boolean_preference_provider.h"
#include "providers/paginated_current_exam_provider.h"
#include "state/provider_override.h"
#include "utils/after_frame.h"
#include "utils/manual_clock.h"
#include "views/router/app_router.h"
#include "views/screens/patient/graph/graphing/graphing_screen.h"
#include "views/screens/patient/graph/graphing/graphing_strings.h"
#include "views/shared/theme/motion.h"

namespace {

using namespace vx;
using Wall = std::chrono::steady_clock;

// An exam of a 40-year-old woman; `shift` moves the readings so that each exam draws its own graph.
std::shared_ptr<const Exam> exam(const QString& id, int shift) {
  Json flat{{"id", id.toStdString()},
            {"method", "source"},
            {"screening_mode", false},
            {"created_at", "2024-03-05T15:30:00.000000Z"},
            {"patient", {{"id", "p1"}, {"gender", "F"}, {"dob", "1984-04-02T00:00:00.000000Z"}}}};
  int v = 60 + shift;
  for (const char* ch : {"lu", "pc", "ht", "si", "te", "li", "sp", "lr", "ki", "bl", "gb", "st"}) {
    flat[std::string("l") + ch] = 30 + v % 150;
    flat[std::string("r") + ch] = 30 + (v + 17) % 150;
    v += 23;
  }
  return std::make_shared<const Exam>(Exam::fromJson(flat));
}

struct Bench {
  Bench()
      : services(platform::fakes::makeFakePlatformServices()),
        clockScope(clock),
        preferences(screen_bench::builtInPreferences()),
        exams{exam("exam-a", 0), exam("exam-b", 41)} {
    platform::setServices(services.get());
    container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
        state::overrideWith(providers::databasePreferencesProvider, providers::DatabasePreferencesMap(preferences)),
        state::overrideWith(providers::localBooleanPreferenceProvider(QStringLiteral("preference_eam_enabled")),
                            std::optional<bool>(false)),
        state::overrideWith(providers::paginatedCurrentExamProvider, providers::ExamRecord(exams[0]))});
    window = std::make_unique<QWidget>();
    router = new views::AppRouter(window.get());
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    screen = new views::graphing::GraphingScreen(
        views::ScreenContext{
            .container = container.get(), .router = router, .services = services.get(), .clock = &clock},
        window.get());
    layout->addWidget(screen);
    window->resize(1280, 720);
    window->show();
    frame();
  }
  ~Bench() {
    window.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    container.reset();
    platform::setServices(nullptr);
  }
  void frame() { screen_bench::frame(clock); }
  // Shows the other exam and lets the screen rebuild and paint.
  void step() {
    shown = 1 - shown;
    container->notifier(providers::paginatedCurrentExamProvider).setExam(exams[std::size_t(shown)]);
    frame();
    window->repaint();
  }

  std::unique_ptr<platform::PlatformServices> services;
  ManualClock clock;
  ManualClock::Scope clockScope;
  views::motion::Scope still{false};
  std::shared_ptr<const TenantPreferences> preferences;
  std::vector<std::shared_ptr<const Exam>> exams;
  std::unique_ptr<state::ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  views::AppRouter* router = nullptr;
  views::graphing::GraphingScreen* screen = nullptr;
  int shown = 0;
};

Bench* bench = nullptr;

void BM_Step(benchmark::State& state) {
  const int before = bench->screen->analysisBuilds();
  for (auto _ : state) bench->step();
  state.counters["analyses"] = bench->screen->analysisBuilds() - before;
}

void BM_BareGraphDataBuilder(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    const auto& shown = bench->exams[std::size_t(i++ % 2)];
    GraphDataBuilder builder(false, shown, std::make_shared<const Patient>(*shown->patient), *bench->preferences,
                             views::graphing::GraphingScreen::analysisFlags);
    benchmark::DoNotOptimize(builder.treatment);
  }
}

void BM_TabSwitch(benchmark::State& state) {
  int i = 0;
  const int before = bench->screen->analysisBuilds();
  for (auto _ : state) {
    bench->screen->chooseTab(i++ % 2 ? views::graphing::strings::yinYang : views::graphing::strings::baseline);
    bench->frame();
    bench->window->repaint();
  }
  bench->screen->chooseTab(views::graphing::strings::baseline);
  bench->frame();
  state.counters["analyses"] = bench->screen->analysisBuilds() - before;
}

// The paint after a step, timed on its own.
void BM_RepaintAfterStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    bench->shown = 1 - bench->shown;
    bench->container->notifier(providers::paginatedCurrentExamProvider)
        .setExam(bench->exams[std::size_t(bench->shown)]);
    bench->frame();
    state.ResumeTiming();
    bench->window->repaint();
  }
}

}  // namespace

int main(int argc, char** argv) {
  screen_bench::useOffscreenPlatform();
  QApplication app(argc, argv);
  screen_bench::loadAssets(QStringLiteral(VX_DATA_DIR));
  Bench fixture;
  bench = &fixture;
  screen_bench::runInterleaved(argc, argv,
                               {{"step/analysis+views+paint", BM_Step},
                                {"step/bare_GraphDataBuilder", BM_BareGraphDataBuilder},
                                {"tab_switch/repaint", BM_TabSwitch},
                                {"step/repaint_only", BM_RepaintAfterStep}});
  bench = nullptr;
  return 0;
}
