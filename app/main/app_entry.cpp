// The application's entry point, called by the host once its window exists.

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

#include "core/graph/imbalance_override_saver.h"
#include "core/treatment_derivation/derivation_log.h"
#include "core/treatment_derivation/exam_history_query.h"
#include "data_layer/custom/cloud_remote_log_sender.h"
#include "data_layer/drivers/network_diagnostics.h"
#include "data_layer/models/exam_imbalance_override.h"
#include "providers/exam_history/json_api_exam_history_query.h"
#include "utils/sqlite/logger.h"
#include "main/veltrix_app.h"
#include "state/provider_container.h"
#include "platform/app_entry.h"
#include "platform/platform_services.h"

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

}  // namespace

extern "C" __attribute__((visibility("default"))) QWidget* vx_app_create(const vx::platform::AppLaunch* launch) {
  if (!launch || !launch->services) return nullptr;
  vx::platform::setServices(launch->services);
  loadFonts();
  // Overrides the analysis completes are saved on the cloud service.
  vx::installImbalanceOverrideSaver(&vx::ExamImbalanceOverride::saveCompleted);
  // The expert option reads earlier exams from the cloud service; the derivations' critical
  // messages go to the logger (with a crash report when asked).
  vx::installExamHistoryQuery(std::make_shared<vx::JsonApiExamHistoryQuery>());
  vx::installDerivationCriticalLog([](const QString& message, bool report) {
    vx::Logger::critical(message, {.type = vx::LogType::both, .report = report});
  });
  // Remote log entries and crash reports go to the cloud service. Until a shell installs a
  // CrashReportPolicy over its screens, a crash report is sent without showing anything.
  static vx::CloudRemoteLogSender remoteLogs;
  vx::Logger::setRemoteLogSender(&remoteLogs);
  // Network trouble is kept in a short log that goes to the remote log once the service answers.
  static vx::data::NetworkDiagnostics networkDiagnostics;
  vx::data::HttpTransport::setDiagnostics(&networkDiagnostics);
  // The root state container for the whole run; failed providers are not retried by themselves.
  static vx::state::ProviderContainer container;
  return new vx::VeltrixApp(container, launch->services);
}
