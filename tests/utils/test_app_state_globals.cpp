/*
 * Checks the application-wide state and lookups: the login flag and its signal, pressure windows,
 * upload addresses, the firmware copy and the crash context. These live in globals shared by the
 * whole process, so several tests put back what they changed, and some expectations depend on the
 * state a test starts from.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "platform/fakes/fake_platform_services.h"
#include "support/hook_scope.h"
#include "utils/app_state_globals.h"
#include "utils/service_config.h"

using namespace vx;

TEST(AppGlobals, LoggedInNotifiesOnlyOnChange) {
  QSignalSpy spy(&loggedInListenable(), &LoggedInListenable::changed);
  // The count of one needs the flag to start out false: the first call changes it, the second does
  // not.
  setLoggedIn(true);
  setLoggedIn(true);
  EXPECT_TRUE(loggedIn());
  EXPECT_EQ(spy.count(), 1);
  setLoggedIn(false);
  EXPECT_EQ(spy.count(), 2);
  EXPECT_FALSE(loggedIn());
}

TEST(AppGlobals, PressureWindows) {
  struct Case {
    const char* level;
    int low, high;
  };
  // The lookup is case-sensitive: "Mid" is not "mid" and gets the full 0 to 255 window, as do
  // "off" and the empty level.
  const Case cases[] = {{"low", 10, 150}, {"mid", 80, 200}, {"high", 180, 240},
                        {"off", 0, 255},  {"", 0, 255},     {"Mid", 0, 255}};
  for (const auto& c : cases) {
    const auto window = getPressureValuesFromLevel(c.level);
    EXPECT_EQ(window.value("low"), c.low) << c.level;
    EXPECT_EQ(window.value("high"), c.high) << c.level;
  }
}

TEST(AppGlobals, UploadAddressesFollowTheServiceAddress) {
  config::resetToDefaults();
  config::setPlainHttpAllowed(true);
  ASSERT_TRUE(config::setServiceBaseUrl("http://127.0.0.1:8080/base"));
  EXPECT_EQ(retrieveUploadsUrl(), "http://127.0.0.1:8080/base/uploads");
  EXPECT_EQ(retrievePatientUploadsUrl(), "http://127.0.0.1:8080/base/patient-uploads");
  config::resetToDefaults();
}

TEST(AppGlobals, FirmwareFileIsAByteCopyOfTheAsset) {
  // Declared before the scope that installs it, so it is destroyed after that scope has ended.
  auto services = platform::fakes::makeFakePlatformServices();
  test::HookScope servicesScope(&platform::setServices, services.get(), platform::services());
  QTemporaryDir assets;
  QDir(assets.path()).mkpath("assets/firmware");
  QByteArray package(25'000'123, '\0');  // more than two write pieces
  // The pattern repeats every 251 bytes, a prime, so a piece dropped, repeated or written out of
  // order at a power-of-two size shows up in the comparison. It starts 0, 31, 62, and at index 9
  // wraps to 28.
  for (qsizetype i = 0; i < package.size(); ++i) package[i] = char(i * 31 % 251);
  QFile asset(assets.filePath("assets/firmware/" + firmwareFilename()));
  ASSERT_TRUE(asset.open(QIODevice::WriteOnly));
  asset.write(package);
  asset.close();
  test::HookScope assetRootScope(&setAssetRoot, assets.path());

  EXPECT_EQ(firmwareFilename(), "sorvane_t7_0056_firmware.zip");
  EXPECT_EQ(prevFirmwareFilename(), "sorvane_t7_0051_firmware.zip");
  // The second round meets the copy left by the first and must still return the same path and
  // bytes.
  for (int round = 0; round < 2; ++round) {
    const QString path = getFirmwareFile(true);
    EXPECT_EQ(path,
              QDir(services->pathProvider()->applicationSupportPath()).filePath("firmware/" + firmwareFilename()));
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), package);
  }
  EXPECT_THROW(getFirmwareFile(false), std::runtime_error);  // no package for the previous version
}

TEST(AppGlobals, CrashContextKeepsLastValues) {
  AppCrashReportData& data = appCrashReportData();
  // This is the initial value, so it holds only while nothing earlier in the process has set a
  // section.
  EXPECT_EQ(data.currentSection, "Select Patient");
  data.setPatientInfo("Ann Marie Lee", "p-1");
  data.setExamId(QString("e-9"));
  data.setCurrentSection(section::newExam);
  EXPECT_EQ(appCrashReportData().patientName, QString("Ann Marie Lee"));
  EXPECT_EQ(appCrashReportData().examId, QString("e-9"));
  EXPECT_EQ(appCrashReportData().currentSection, "Graphing ");
}
