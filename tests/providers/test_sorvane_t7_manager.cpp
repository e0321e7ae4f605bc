// The probe driver's provider, its two stream providers, and disconnectIfNotPersistent on the
// simulated probe.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <vector>

#include "data_layer/exceptions/custom_exception.h"
#include "platform/library_folder.h"
#include "probe_provider_test.h"
#include "providers/database_preferences_provider.h"
#include "providers/probe_finished_provisioning_provider.h"
#include "providers/sorvane_t7_probe_connected_provider.h"

using namespace vx;
using namespace vx::test;
using vx::probe::BleAdapterState;
using vx::probe::DeviceMap;
using vx::probe::SorvaneT7DevicePtr;
using vx::providers::databasePreferencesProvider;
using vx::providers::probeFinishedProvisioningProvider;
using vx::providers::sorvaneT7ManagerAdapterStreamProvider;
using vx::providers::sorvaneT7ManagerProvider;
using vx::providers::sorvaneT7ManagerScannerStreamProvider;
using vx::providers::sorvaneT7ProbeConnectedProvider;

namespace {

const QString kProbe = QStringLiteral("AA:00:00:00:00:01");

class SorvaneT7Manager : public ProbeProviderTest {
protected:
  // The state the exam screen leaves behind: the probe connected by the driver and reading, held
  // by the connected-probe provider, set up for the exam; both small providers watched, as the
  // screens watch them.
  SorvaneT7DevicePtr examInProgress() {
    addProbe(kProbe, QStringLiteral("T7000123"));
    SorvaneT7DevicePtr device = connectDriverTo(kProbe);
    runVirtual(manager()->startReadMode());
    EXPECT_TRUE(device->isOnReadMode());
    hold(device);
    return device;
  }
  void hold(const SorvaneT7DevicePtr& device) {
    runVirtual(container->notifier(sorvaneT7ProbeConnectedProvider).set(device));
    container->notifier(probeFinishedProvisioningProvider).set(true);
    holderChanges = 0;
    flagChanges = 0;
  }
  void SetUp() override {
    ProbeProviderTest::SetUp();
    watchers.push_back(count(sorvaneT7ProbeConnectedProvider, holderChanges));
    watchers.push_back(count(probeFinishedProvisioningProvider, flagChanges));
  }
  // Loads the tenant settings and keeps them loaded, so the operation's wait for them ends at once
  // and it runs on virtual time alone.
  SubscriptionPtr loadPreferences() {
    auto keep = container->listen(databasePreferencesProvider, nullptr, [] {});
    (void)next(databasePreferencesProvider);
    return keep;
  }
  void disconnectIfNotPersistent() {
    auto keep = loadPreferences();
    runVirtual(container->notifier(sorvaneT7ManagerProvider).disconnectIfNotPersistent());
  }
  SorvaneT7DevicePtr held() { return container->read(sorvaneT7ProbeConnectedProvider); }
  bool provisioned() { return container->read(probeFinishedProvisioningProvider); }

  std::vector<SubscriptionPtr> watchers;
  int holderChanges = 0;
  int flagChanges = 0;
};

}  // namespace

TEST_F(SorvaneT7Manager, OneDriverOnTheSimulatedCentralKeptForTheRunAndDisposedWithTheContainer) {
  const auto driver = manager();
  EXPECT_NO_THROW((void)central());  // the per-machine setting chose the simulated probe
  endTurn();
  EXPECT_EQ(manager(), driver);  // unwatched, yet kept: the same driver
  EXPECT_FALSE(driver->seededStream().isClosed());

  container.reset();
  EXPECT_TRUE(driver->seededStream().isClosed());  // dispose closed the driver's streams
}

// With the simulated probe chosen, the driver never loads the Bluetooth library (nor Qt Bluetooth
// with it).
TEST_F(SorvaneT7Manager, TheSimulatedProbeLoadsNoBluetoothLibrary) {
  const QByteArray radio = QDir(platform::libraryFolder()).filePath(QStringLiteral("libvx_ble_radio.so")).toLocal8Bit();
  ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(radio))) << radio.constData();
  if (dlopen(radio.constData(), RTLD_NOW | RTLD_NOLOAD)) GTEST_SKIP() << "an earlier test of this run loaded it";
  ASSERT_TRUE(runVirtual(manager()->startScan()));
  EXPECT_EQ(dlopen(radio.constData(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(SorvaneT7Manager, AWatcherOfTheScannerStreamFirstGetsTheProbesAlreadyKnown) {
  addProbe(kProbe, QStringLiteral("T7000123"));
  ASSERT_TRUE(runVirtual(manager()->startScan()));
  clock.advance(std::chrono::milliseconds(10));
  ASSERT_TRUE(manager()->devices().contains(kProbe));

  for (int watch = 0; watch < 2; ++watch) {  // the first watch, and again after a release
    auto screen = container->listen(sorvaneT7ManagerScannerStreamProvider, nullptr, [] {});
    const auto state = container->read(sorvaneT7ManagerScannerStreamProvider);
    ASSERT_TRUE(state.isData());
    EXPECT_EQ(state.value().keys(), manager()->devices().keys());
    EXPECT_TRUE(state.value().contains(kProbe));
    screen->cancel();
    endTurn();
    EXPECT_FALSE(container->exists(sorvaneT7ManagerScannerStreamProvider));
  }
}

TEST_F(SorvaneT7Manager, TheAdapterStreamGivesTheCurrentStateThenAStoredErrorThenLaterStates) {
  central().raiseAdapterError(probe::BleError(probe::ble_error::adapter, QStringLiteral("adapter reset")));
  auto screen = container->listen(sorvaneT7ManagerAdapterStreamProvider, nullptr, [] {});

  auto state = container->read(sorvaneT7ManagerAdapterStreamProvider);
  ASSERT_TRUE(state.hasError());
  EXPECT_EQ(*state.valueOrNull(), BleAdapterState::on);  // the state came first
  EXPECT_NE(as<probe::BleError>(state.error()), nullptr);

  central().setAdapter(BleAdapterState::off);
  state = container->read(sorvaneT7ManagerAdapterStreamProvider);
  ASSERT_TRUE(state.isData());
  EXPECT_EQ(state.value(), BleAdapterState::off);
}

TEST_F(SorvaneT7Manager, UnlessTheSettingIsExactlyFalseReadModeStopsAndTheProbeStaysConnected) {
  const SorvaneT7DevicePtr device = examInProgress();
  const Json values[] = {Json("true"), Json("False"), Json(""), Json(nullptr)};
  std::string stored;
  for (int i = -1; i < static_cast<int>(std::size(values)); ++i) {  // -1: the setting is absent
    SCOPED_TRACE(i < 0 ? std::string("absent") : values[i].dump());
    if (!stored.empty()) standin->store().softDelete("api/v1", "preferences", stored);
    stored = i < 0 ? std::string() : preference("persistent_probe_connection", values[i]);
    if (!device->isOnReadMode()) runVirtual(manager()->startReadMode());

    disconnectIfNotPersistent();
    endTurn();  // the settings are released again, and load afresh for the next case

    EXPECT_FALSE(device->isOnReadMode());
    EXPECT_TRUE(device->connected());
    EXPECT_EQ(held(), device);
    EXPECT_TRUE(provisioned());
    EXPECT_EQ(holderChanges + flagChanges, 0);
  }
}

TEST_F(SorvaneT7Manager, FalseDisconnectsTheDriversProbeAndClearsBothProviders) {
  preference("persistent_probe_connection", "false");
  const SorvaneT7DevicePtr device = examInProgress();

  disconnectIfNotPersistent();

  EXPECT_FALSE(device->isOnReadMode());
  EXPECT_FALSE(device->connected());
  EXPECT_EQ(manager()->connectedDeviceId(), std::nullopt);
  EXPECT_EQ(held(), nullptr);
  EXPECT_FALSE(provisioned());
  EXPECT_EQ(holderChanges, 1);
  EXPECT_EQ(flagChanges, 1);
}

TEST_F(SorvaneT7Manager, FalseWithoutADriverProbeClosesTheLinkOfTheHeldDevice) {
  preference("persistent_probe_connection", "false");
  addProbe(kProbe, QStringLiteral("T7000123"));
  // Linked on the central, but never in the driver's map: the driver reports no connected probe.
  runVirtual(central().connect(kProbe, std::chrono::seconds(10)));
  ASSERT_TRUE(central().isConnected(kProbe));
  ASSERT_EQ(manager()->connectedDeviceId(), std::nullopt);
  hold(std::make_shared<probe::SorvaneT7Device>(probe::BleDevice{kProbe}, -50, &central()));

  disconnectIfNotPersistent();

  EXPECT_FALSE(central().isConnected(kProbe));
  EXPECT_EQ(held(), nullptr);
  EXPECT_FALSE(provisioned());
}

TEST_F(SorvaneT7Manager, FalseWithNoProbeAnywhereDisconnectsNothingAndWritesNeitherProvider) {
  preference("persistent_probe_connection", "false");
  hold(nullptr);  // the provisioning flag is still set from an earlier exam

  disconnectIfNotPersistent();

  EXPECT_EQ(held(), nullptr);
  EXPECT_TRUE(provisioned());
  EXPECT_EQ(holderChanges + flagChanges, 0);
}

TEST_F(SorvaneT7Manager, AFailedSettingsLoadFailsTheCallAfterReadModeStoppedAndKeepsTheProbe) {
  preference("persistent_probe_connection", "false");
  const SorvaneT7DevicePtr device = examInProgress();
  standin->scriptFaults("GET", "/api/v1/preferences", {standin::FaultStep::reply(500, R"({"message":"down"})")});
  auto keep = container->listen(databasePreferencesProvider, nullptr, [] {});
  ASSERT_TRUE(spinUntil([&] { return container->read(databasePreferencesProvider).hasError(); }, 10000));

  const auto call =
      settleTask(container->notifier(sorvaneT7ManagerProvider).disconnectIfNotPersistent(), virtualTime(clock));

  ASSERT_TRUE(call.done);
  EXPECT_NE(as<state::ProviderError>(call.error), nullptr);
  EXPECT_FALSE(device->isOnReadMode());
  EXPECT_TRUE(device->connected());
  EXPECT_EQ(held(), device);
  EXPECT_TRUE(provisioned());
}
