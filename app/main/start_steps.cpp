#include "main/start_steps.h"

#include <QEvent>

#include "data_layer/drivers/http_transport.h"
#include "data_layer/models/authentication.h"
#include "main/error_handler.h"
#include "main/shell_crash_reports.h"
#include "nrf_ble_dfu/nrf_ble_dfu.h"
#include "probe_driver/firmware_update_client.h"
#include "probe_driver/sorvane_t7_manager.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "state/provider_error.h"
#include "utils/app_globals.h"
#include "utils/connectivity/no_internet_controller.h"
#include "utils/country_region_data.h"
#include "utils/spawn.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "utils/sqlite/sqlite_cache.h"
#include "views/shell/window/window_shapes.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {
namespace {

QCoro::Task<> steps() {
  QString failure;
  // Without a key that can be kept there is no local database: file logging goes off with one
  // console message, and nothing tries to open a database afterwards.
  if (!prepareLocalDatabaseKey(&failure))
    Logger::_disableFileLogging(QStringLiteral("the database key cannot be kept (") + failure + QLatin1Char(')'));
  // The log table is made right after the first frame (startAfterFirstFrame); until then the
  // lines are kept in memory.
  Logger::start();

  static ShellCrashContext crashContext;
  Logger::setCrashReportHooks(&crashContext);

  // The firmware update client reads its stored settings when it is made; the probe driver
  // reaches it through its own interface.
  probe::setFirmwareUpdateClient(&dfu::NrfBleDfu::instance());
  auto dfu = probe::SorvaneT7Manager::waitForNrfBleDfuCompletion();
  co_await dfu;

  views::configureSmallWindow();

  setUncaughtHandler([](std::exception_ptr error) { ErrorHandler::onError(error, {}, ErrorHandler::dispatcherLabel); });
  setWorkerErrorHandler([](std::exception_ptr error, const QString& stack) {
    ErrorHandler::onError(error, stack, ErrorHandler::workerLabel);
  });
}

QCoro::Task<PingResult> pingService() {
  Authentication client;
  auto ping = client.ping();
  const PingResult result = co_await ping;
  co_return result;
}

}  // namespace

ConnectivityLinks connectivityLinks(data::TransportDiagnostics* diagnostics, ConnectionRecoverySignals* recovery) {
  ConnectivityLinks links;
  links.ping = &pingService;
  links.recovery = recovery;
  links.networkChanged = &data::HttpTransport::onNetworkChanged;
  if (diagnostics) {
    links.recordOffline = [diagnostics](const QString& reason) { diagnostics->recordOffline(reason); };
    links.recordOnline = [diagnostics](std::chrono::milliseconds outage) { diagnostics->recordOnline(outage); };
  }
  links.logWarning = [](const QString& message) { Logger::warn(message); };
  links.logInfo = [](const QString& message) { Logger::info(message); };
  return links;
}

void installConnectivityWatch(data::TransportDiagnostics* diagnostics, ConnectionRecoverySignals* recovery) {
  noInternetController().setLinks(connectivityLinks(diagnostics, recovery));
  setOfflineReporter(&noInternetController());
  // The offline screens read the reason and the restored state from it and ask it to check.
  setOfflineStatus(&noInternetController());
}

QCoro::Task<> runStartSteps() {
  try {
    auto run = steps();
    co_await run;
  } catch (...) {
    ErrorHandler::onError(std::current_exception(), {}, ErrorHandler::startupGuardLabel);
  }
}

QCoro::Task<> splashStaticStep() {
  auto countries = CountryRegionData::ensureLoaded();
  co_await countries;
  if (!localDatabaseKey().isEmpty()) SqliteCache::init();
}

void startAfterFirstFrame(state::ProviderContainer& container) {
  spawn(Logger::init());
  // Makes the probe driver now, so that it scans before the first screen that needs it opens.
  container.read(providers::sorvaneT7ManagerProvider);
}

void handleEventError(const std::exception_ptr& error, int eventType) {
  if (eventType == QEvent::Paint || eventType == QEvent::LayoutRequest || eventType == QEvent::Resize) {
    ErrorHandler::onErrorDetails({error, std::nullopt, state::errorText(error)});
    return;
  }
  ErrorHandler::onError(error, {}, ErrorHandler::dispatcherLabel);
}

}  // namespace vx
