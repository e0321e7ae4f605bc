/*
 * Takes a simulated probe through the manager's whole update: entering the bootloader, running the
 * update from a package file, and finding the probe again afterwards. The fixture installs its own
 * client as the application's, and the manager reaches it through that global setting. Packages
 * are written to the fake services' folder and handed over by path. Everything runs on virtual
 * time, so restarts need an explicit advance of the clock, and results are read in the order done,
 * error, value.
 */
#include <QDir>
#include <QFile>

#include "dfu_fixture.h"

namespace vx::dfu_tests {
namespace {

using namespace vx::dfu::test;
using probe::BleAdapterState;

// The driver's hand-over: the buttonless entry, the update against the bootloader and the
// start-up wait, with the test's client installed as the application's.
class DfuHandOver : public DfuTest {
protected:
  // Writes a package into the temporary folder; its path.
  QString packageFile(const QByteArray& zip) {
    // The name is the same for each package, so a later one replaces the earlier file. The QFile
    // closes on return, which puts the bytes on disk before the manager opens the path.
    const QString path = QDir(services->pathProvider()->applicationSupportPath()).filePath(QStringLiteral("fw.zip"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(zip);
    return path;
  }
  // The limit of 120 s is virtual and leaves room for the 10 s adapter wait and a complete
  // transfer. A result that is not done means the limit was reached.
  vx::test::TaskState<bool> performDfu(const QString& file) {
    return vx::test::settleTask(manager->performDfu(file, progress), vx::test::virtualTime(clock, 120s));
  }

  // A member of the derived class, so it is set after the base's client exists and puts the
  // earlier client back before that one is destroyed. The global pointer therefore does not
  // outlive its target.
  vx::test::HookScope<probe::FirmwareUpdateClient*> installed{&probe::setFirmwareUpdateClient, &dfu,
                                                              probe::firmwareUpdateClient()};
};

TEST_F(DfuHandOver, UpdatesTheProbeAndItComesBackWithTheNewRevision) {
  // After an update a probe may come back under its old remote id or under another one; the empty
  // string stands for the old id.
  for (const QString& newId : {QString(), QStringLiteral("AA:00:00:00:00:77")}) {
    SCOPED_TRACE(newId.isEmpty() ? "same remote id" : "another remote id");
    // Removes the probe and the manager's memory of it, so that the second round does not find
    // what the first left behind.
    central.removeProbe(kA);
    manager->forgetAllDevices();
    auto* probe = addProbe(kA);
    // Differs from the package's "0056", so the revision read at the end proves that the update
    // took effect.
    probe->setValue(gatt::firmwareRevision, "0051");
    if (!newId.isEmpty()) probe->setRemoteIdAfterUpdate(newId);
    connectTo(kA);

    ASSERT_TRUE(run(manager->enterDfu()));
    // The restart into the bootloader drops the link. With this flag set the loss is not logged as
    // unexpected, which is checked after the clock has moved on.
    EXPECT_TRUE(manager->isDisconnectExpected());
    EXPECT_TRUE(logged("DFU value received: [32, 1, 1]"));
    EXPECT_TRUE(logged("DFU mode entered."));
    clock.advance(500ms);
    EXPECT_TRUE(probe->inBootloader());
    EXPECT_FALSE(loggedStartingWith("Unexpected disconnect"));

    const auto result = performDfu(packageFile(package(6000)));
    ASSERT_TRUE(result.done);
    ASSERT_FALSE(result.error) << messageOf(result.error).toStdString();
    EXPECT_TRUE(*result.value);
    EXPECT_TRUE(logged("DFU device disconnected? true."));
    EXPECT_TRUE(logged("DFU successful."));
    EXPECT_EQ(probe->receivedImage().size(), 6000);

    // The caller scans again and finds the probe under its normal name.
    clock.advance(500ms);
    const QString id = newId.isEmpty() ? kA : newId;
    scan();
    ASSERT_TRUE(device(id));
    ASSERT_TRUE(run(manager->connectDevice(id)));
    EXPECT_EQ(device(id)->firmwareRevision, kRevision);
    // Ends the round without a connection, since the next one removes the probe and connects anew.
    ASSERT_TRUE(run(manager->disconnectDevice()));
  }
}

TEST_F(DfuHandOver, EnterDfuWithoutTheServiceFailsAndLeavesTheFlag) {
  // Without a device the call gives false and a log line; with a device that lacks the service, as
  // below, it ends in an error.
  EXPECT_FALSE(run(manager->enterDfu()));
  EXPECT_TRUE(logged("No device connected, ignoring enterDfu."));

  SimulatedProbe::Setup setup;
  setup.remoteId = kA;
  setup.advertisedName = QStringLiteral("Sorvane T7|T7000123");
  setup.serialNumber = QStringLiteral("T7000123");
  setup.dfuService = false;
  central.addProbe(setup);
  connectTo(kA);
  ASSERT_FALSE(manager->isDisconnectExpected());
  const auto result = vx::test::settleTask(manager->enterDfu(), vx::test::virtualTime(clock));
  ASSERT_TRUE(result.error);
  EXPECT_EQ(messageOf(result.error),
            QStringLiteral("BleNotFoundError: Service 0000fe59-0000-1000-8000-00805f9b34fb not found"));
  // If the flag were left set, a later genuine loss of the link would pass as expected.
  EXPECT_FALSE(manager->isDisconnectExpected());
}

TEST_F(DfuHandOver, NoBootloaderOrNoAdapterGivesFalse) {
  addProbe(kA);  // in range, but not in its bootloader
  // The package is valid, so the false result comes from the missing bootloader alone.
  const QString file = packageFile(package(1000));
  auto result = performDfu(file);
  ASSERT_TRUE(result.done);
  EXPECT_FALSE(*result.value);
  EXPECT_TRUE(logged("No Sorvane-DFU device found."));

  // An adapter that stays off is waited for 10 s, not for ever.
  addBootloader(kB);
  central.setAdapter(BleAdapterState::off);
  // Measured on the virtual clock, so the wait costs no real time.
  const auto started = clock.elapsed();
  result = performDfu(file);
  ASSERT_TRUE(result.done);
  EXPECT_FALSE(*result.value);
  EXPECT_GE(clock.elapsed() - started, 10s);
  EXPECT_TRUE(logged("Bluetooth adapter is not on after 10 s, ignoring performDfu."));

  // One that comes on in time lets the update run.
  central.setAdapter(BleAdapterState::off);
  // Fires on the virtual clock while performDfu() is waiting; 2 s is well inside the 10 s limit.
  vx::clock().schedule(2s, nullptr, [this] { central.setAdapter(BleAdapterState::on); });
  result = performDfu(file);
  ASSERT_TRUE(result.done);
  ASSERT_FALSE(result.error) << messageOf(result.error).toStdString();
  EXPECT_TRUE(*result.value);
}

TEST_F(DfuHandOver, AFailedUpdateClosesTheBootloaderLinkSoTryAgainFindsIt) {
  auto* boot = addBootloader(kB);
  const QByteArray image = packages::makeImage(kRevision, 3000);
  // The init packet describes the image of revision 0051 while a.bin holds that of 0056. Both are
  // 3000 bytes long, so the transfer runs normally and the mismatch shows when request 4, the
  // Execute, is answered.
  const QByteArray wrong = packages::zipOf(
      {{"a.dat", packages::makeInitPacket(kRevision, packages::makeImage(QStringLiteral("0051"), 3000))},
       {"a.bin", image}});
  const auto failed = performDfu(packageFile(wrong));
  ASSERT_TRUE(failed.done);
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(messageOf(failed.error), QStringLiteral("Unhandled packet: [96, 4, 5]"));
  // The second attempt searches for the bootloader again, so the first must not keep its link.
  EXPECT_FALSE(central.isConnected(kB));
  EXPECT_FALSE(logged("DFU successful."));

  const auto again = performDfu(packageFile(packages::packageFor(kRevision, image)));
  ASSERT_TRUE(again.done);
  ASSERT_FALSE(again.error) << messageOf(again.error).toStdString();
  EXPECT_TRUE(*again.value);
  clock.advance(500ms);
  EXPECT_EQ(boot->firmwareRevision(), kRevision);
}

TEST_F(DfuHandOver, StartUpWaitsForTheInstalledClient) {
  const auto waited =
      vx::test::settleTask(probe::SorvaneT7Manager::waitForNrfBleDfuCompletion(), vx::test::virtualTime(clock, 1s));
  EXPECT_TRUE(waited.done);
  EXPECT_FALSE(waited.error);
  // Without a client there is nothing to wait for, and no update to run.
  probe::setFirmwareUpdateClient(nullptr);
  EXPECT_TRUE(
      vx::test::settleTask(probe::SorvaneT7Manager::waitForNrfBleDfuCompletion(), vx::test::virtualTime(clock, 1s))
          .done);
  // The path names no file, yet the call gives false with the log line below instead of an error:
  // the client is looked for first.
  EXPECT_FALSE(*performDfu(QStringLiteral("/nowhere.zip")).value);
  EXPECT_TRUE(logged("No firmware update client, ignoring performDfu."));
}

}  // namespace
}  // namespace vx::dfu_tests
