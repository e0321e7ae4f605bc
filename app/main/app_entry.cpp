// The application's entry point, called by the host once its window exists.

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <exception>
#include <future>
#include <memory>
#include <QDir>
#include <QFontDatabase>

#include "core/graph/imbalance_override_saver.h"
#include "core/treatment_derivation/derivation_log.h"
#include "core/treatment_derivation/exam_history_query.h"
#include "data_layer/custom/cloud_remote_log_sender.h"
#include "data_layer/drivers/network_diagnostics.h"
#include "providers/connection_recovery_observer.h"
#include "providers/exam_history/json_api_exam_history_query.h"
#include "providers/imbalance_override_actions.h"
#include "utils/sqlite/logger.h"
#include "main/crash_report_policy.h"
#include "main/shell_crash_reports.h"
#include "main/start_steps.h"
#include "main/veltrix_app.h"
#include "utils/console_log.h"
#include "utils/spawn.h"
#include "state/provider_container.h"
#include "state/provider_override.h"
#include "exam_flow/probe_set_up.h"
#include "platform/app_entry.h"
#include "platform/platform_services.h"
#include "utils/bundled_fonts.h"
#include "data_layer/cloud/cloud_access.h"

namespace {

// The four Inter faces the screens use. The other weights in data/assets are loaded by the code
// that needs them (PDF export), when it needs them.
void loadFonts() {
  const QDir dir(
      QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/assets/fonts/inter/static")));
  for (const char* face : {"inter_regular", "inter_bold", "inter_italic", "inter_bold_italic"}) {
    const QString path = dir.filePath(QLatin1String(face) + QStringLiteral(".ttf"));
    if (QFontDatabase::addApplicationFont(path) < 0) qWarning("app: font %s could not be loaded", qPrintable(path));
  }
}

QCoro::Task<> runGuarded(std::shared_ptr<bool> done, QEventLoop* loop) {
  auto steps = vx::runStartSteps();
  co_await steps;
  *done = true;
  loop->quit();
}

// After the root view's first frame: the log table and the probe manager (the splash screen
// starts its own work once it is on screen).
void afterFirstFrame(vx::VeltrixApp* root, vx::state::ProviderContainer& container) {
  QObject::connect(root, &vx::VeltrixApp::firstFramePainted, root, [&container] {
    vx::waitForBundledFonts();
    vx::startAfterFirstFrame(container);
  });
}

}  // namespace

extern "C" __attribute__((visibility("default"))) QWidget* vx_app_create(const vx::platform::AppLaunch* launch) {
  if (!launch || !launch->services) return nullptr;
  vx::platform::setServices(launch->services);
  vx::applyConsoleLogSetting(vx::consoleDebugRequested());
  // The bundled faces load on a second thread while the start steps run and the first frame is
  // drawn (the font database is thread-safe). The first frame draws no text; what lays out text
  // first waits for them.
  vx::startLoadingBundledFonts(loadFonts);
  // Overrides the analysis completes are saved on the cloud service.
  vx::installImbalanceOverrideSaver(&vx::providers::saveCompletedImbalanceOverride);
  // The expert option reads earlier exams from the cloud service; the derivations' critical
  // messages go to the logger (with a crash report when asked).
  vx::installExamHistoryQuery(std::make_shared<vx::JsonApiExamHistoryQuery>());
  vx::installDerivationCriticalLog([](const QString& message, bool report) {
    vx::Logger::critical(message, {.type = vx::LogType::both, .report = report});
  });
  // Remote log entries and crash reports go to the cloud service; what the user sees around a
  // crash report is the shell's (the loading overlay, a toast, the fatal-error screen).
  static vx::CloudRemoteLogSender remoteLogs;
  vx::Logger::setRemoteLogSender(&remoteLogs);
  static vx::ShellCrashReports shell;
  static vx::CrashReportPolicy crashReports(shell);
  vx::Logger::setShellHooks(&crashReports);
  // Network trouble is kept in a short log that goes to the remote log once the service answers.
  static vx::data::NetworkDiagnostics networkDiagnostics;
  vx::data::HttpTransport::setDiagnostics(&networkDiagnostics);
  // Requests that cannot connect go to the connectivity watch, which drives the provider recovery.
  vx::installConnectivityWatch(&networkDiagnostics, vx::ConnectionRecoveryObserver::instance().get());

  // The start steps run before the window shows, so it first appears already shaped. They wait
  // only on bounded local work (the log database's retries, the firmware client's settings).
  {
    auto started = std::make_shared<bool>(false);
    QEventLoop loop;
    vx::spawn(runGuarded(started, &loop));
    if (!*started) loop.exec();
  }

  // The root state container for the whole run, with the provider recovery as its one observer;
  // failed providers are not retried by themselves. It has the root view's overrides and the
  // set-up a probe gets after the firmware update reconnected it, as the exam screen gives it.
  static vx::exam::ExamProbeSetUpService examProbeSetUp;
  std::vector<vx::state::ProviderOverride> overrides = vx::VeltrixApp::providerOverrides();
  overrides.push_back(vx::state::overrideWith(vx::providers::examProbeSetUpProvider,
                                              static_cast<vx::providers::ExamProbeSetUp*>(&examProbeSetUp)));
  static vx::state::ProviderContainer container(std::move(overrides), {vx::ConnectionRecoveryObserver::instance()});
  auto* app = new vx::VeltrixApp(container, launch->services);
  // A run that ends before the bundled faces are in (a quit right after the first frame) lets
  // their thread finish before the application and this library go: it uses the font database.
  QObject::connect(app, &QObject::destroyed, [] { vx::waitForBundledFonts(); });
  shell.attach(app);
  afterFirstFrame(app, container);
  return app;
}

extern "C" __attribute__((visibility("default"))) void vx_app_event_error(const std::exception_ptr* error,
                                                                          int eventType) {
  if (error && *error) vx::handleEventError(*error, eventType);
}
