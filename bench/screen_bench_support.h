#pragma once

// What the screen benchmarks share: the built-in tenant settings as the service would load them,
// the offscreen application with the build's Inter faces, and running the registered cases
// interleaved (random interleaving) unless the command line says otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontDatabase>
#include <memory>
#include <string>
#include <vector>

#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "data_layer/models/preference.h"
#include "utils/after_frame.h"
#include "utils/manual_clock.h"
#include "utils/sqlite/database_settings.h"

namespace vx::screen_bench {

inline std::shared_ptr<const TenantPreferences> builtInPreferences() {
  auto map = std::make_shared<TenantPreferences>();
  for (const NimbrelPreference& p : NimbrelTenantPreferences::builtIn()) {
    Preference record;
    record.name = p.name;
    record.value = p.defaultValue;
    record.defaultValue = p.defaultValue;
    (*map)[p.name] = record;
  }
  return map;
}

// Before the QApplication: the offscreen platform unless another is set.
inline void useOffscreenPlatform() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The build's asset folder and its Inter faces.
inline void loadAssets(const QString& dataDir) {
  setAssetBundleRoot(dataDir);
  for (const char* face : {"inter_regular", "inter_medium", "inter_semibold", "inter_bold"})
    QFontDatabase::addApplicationFont(dataDir + QStringLiteral("/assets/fonts/inter/static/%1.ttf").arg(face));
}

// Delivers what is posted, runs what waits for the frame and deletes what was given up, as the
// application's event loop does between frames (processEvents alone keeps deferred deletions,
// so the replaced views would pile up and slow every later step).
inline void frame(ManualClock& clock) {
  QApplication::processEvents();
  clock.advance(kFrame);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Case {
  const char* name;
  void (*run)(benchmark::State&);
};

// Registers the cases (milliseconds, five repetitions) and runs them interleaved.
inline void runInterleaved(int argc, char** argv, const std::vector<Case>& cases) {
  for (const Case& c : cases)
    benchmark::RegisterBenchmark(c.name, c.run)->Unit(benchmark::kMillisecond)->Repetitions(5);
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = int(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

}  // namespace vx::screen_bench
