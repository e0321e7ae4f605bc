#include "account_dialogs_fixture.h"

#include "main/error_handler.h"
#include "utils/app_state_globals.h"
#include "utils/connectivity/no_internet_controller.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "views/shared/toasts/toasts.h"
#include "waiting_splash_work.h"

namespace vx::test {
void AccountDialogsTest::SetUp() {
  StandinTest::SetUp();
  harness.awaitAlso([this] { awaitQuiet(); });
  setAssetBundleRoot(QStringLiteral(VX_DATA_DIR));  // the logo's drawing
  standin->seedDemoClinic();
  standin->addTenant("demo-clinic", "tenant-token-1");  // the token StandinTest stores
  setLoggedIn(false);
  noInternetController().setState(true, false);
  ErrorHandler::resetForTesting();
  setDatabaseKey(QByteArray("account-dialogs-key"));
  Logger::resetForTesting();
  Logger::setRemoteLogSender(&sender);
  Logger::setShellHooks(&policy);
  Logger::setCrashReportHooks(&crashContext);
  app = std::make_unique<VeltrixApp>(container, services.get(), waitingSplashWork);
  shell.attach(app.get());
  app->resize(560, 324);
  app->show();
  spin();
}

void AccountDialogsTest::TearDown() {
  views::hideError();
  app.reset();
  clock.advance(WaitingSplashWork::wait);
  setLoggedIn(false);
  Logger::resetForTesting();
  setDatabaseKey(std::nullopt);
  setAssetBundleRoot(std::nullopt);
  appCrashReportData() = AppCrashReportData();
  StandinTest::TearDown();
}

bool AccountDialogsTest::spinUntil(const std::function<bool()>& condition, int ms) {
  // The qualified name picks the free function; a plain spinUntil would find this member first and
  // call itself without end.
  return vx::test::spinUntil(condition, ms);
}

QImage AccountDialogsTest::screenshot(const QString& name, QSize size) {
  app->resize(size);
  spin();
  harness.expectEveryFocusableNamed(app.get());
  return harness.screenshot(app.get(), QStringLiteral("account_dialogs"), name);
}

}  // namespace vx::test
