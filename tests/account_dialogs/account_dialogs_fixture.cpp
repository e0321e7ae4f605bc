#include "account_dialogs_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

#include "main/error_handler.h"
#include "utils/app_state_globals.h"
#include "utils/connectivity/no_internet_controller.h"
#include "utils/sqlite/database_settings.h"
#include "utils/sqlite/logger.h"
#include "views/shared/toasts/toasts.h"
#include "waiting_splash_work.h"

namespace vx::test {
namespace {

void loadFontsOnce() {
  static const bool loaded = [] {
    const QDir dir(QStringLiteral(VX_DATA_DIR "/assets/fonts/inter/static"));
    for (const char* face : {"inter_regular", "inter_medium", "inter_semibold", "inter_bold"})
      QFontDatabase::addApplicationFont(dir.filePath(QLatin1String(face) + QStringLiteral(".ttf")));
    return true;
  }();
  (void)loaded;
}

}  // namespace

void AccountDialogsTest::SetUp() {
  StandinTest::SetUp();
  loadFontsOnce();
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
  spin(50);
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

platform::fakes::FakeWindowManager& AccountDialogsTest::windowManager() {
  return *static_cast<platform::fakes::FakeWindowManager*>(services->windowManager());
}

void AccountDialogsTest::spin(int ms) {
  vx::test::spinUntil([] { return false; }, ms);
}

void AccountDialogsTest::advance(std::chrono::milliseconds by) {
  clock.advance(by);
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

bool AccountDialogsTest::spinUntil(const std::function<bool()>& condition, int ms) {
  return vx::test::spinUntil(condition, ms);
}

QImage AccountDialogsTest::screenshot(const QString& name, QSize size) {
  app->resize(size);
  spin(30);
  QImage image(app->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  app->render(&image);
  const QDir dir(QStringLiteral(VX_SCREENS_DIR "/account_dialogs"));
  QDir().mkpath(dir.path());
  const QString file = dir.filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height()));
  EXPECT_TRUE(image.save(file)) << file.toStdString();
  return image;
}

}  // namespace vx::test
