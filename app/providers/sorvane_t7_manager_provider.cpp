/*
 * Builds the probe driver on a real or simulated Bluetooth central, winds it down when graphing
 * ends, and offers its device map and adapter state as streams. Both stream functions watch the
 * driver's provider, so a rebuilt driver gives them a new subscription. Winding down stops read
 * mode first, then reads the tenant setting, and only then disconnects and clears the two probe
 * providers.
 */
#include "providers/sorvane_t7_manager_provider.h"

#include <optional>

#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "platform/platform_services.h"
#include "probe_driver/probe_central_factory.h"
#include "providers/database_preferences_provider.h"
#include "providers/probe_finished_provisioning_provider.h"
#include "providers/sorvane_t7_probe_connected_provider.h"

namespace vx::providers {
namespace {

const QString kPersistentProbeConnection = QStringLiteral("persistent_probe_connection");

}  // namespace

std::shared_ptr<probe::SorvaneT7Manager> SorvaneT7Manager::build(state::Ref ref) {
  const platform::PlatformServices* registry = platform::services();
  const bool simulated = probe::useSimulatedProbe(registry ? registry->keyValueStore() : nullptr);
  std::unique_ptr<probe::BleCentral> central = probe::createBleCentral(simulated);
  auto manager = std::make_shared<probe::SorvaneT7Manager>(*central);
  // The manager owns its central: Qt deletes it after the manager's own destructor has run.
  central.release()->setParent(manager.get());
  // The callback holds the driver weakly, so it does not prolong the driver's life; if the driver
  // is already gone, lock() gives null and nothing is disposed.
  std::weak_ptr<probe::SorvaneT7Manager> weak = manager;
  ref.onDispose([weak] {
    if (auto m = weak.lock()) m->dispose();
  });
  return manager;
}

QCoro::Task<> SorvaneT7Manager::disconnectIfNotPersistent() {
  const state::Ref r = ref();
  state::ProviderContainer& container = r.container();
  // This local shared pointer keeps the driver alive across the waits below, even if the provider
  // is released meanwhile.
  const std::shared_ptr<probe::SorvaneT7Manager> manager = state();
  const std::optional<QString> deviceId = manager->connectedDeviceId();

  // Read mode ends before the setting is loaded, so it stops even when the probe stays connected
  // or the load fails.
  if (deviceId) {
    auto stop = manager->stopReadMode();
    co_await std::move(stop);
    if (!r.alive()) co_return;
  }

  auto loading = container.future(databasePreferencesProvider);
  const DatabasePreferencesMap preferences = co_await std::move(loading);
  if (!r.alive()) co_return;
  // The comparison is exact and case-sensitive: "False" or "0" also leaves the probe connected.
  if (NimbrelTenantPreferences::storedValue(kPersistentProbeConnection, *preferences) != QStringLiteral("false"))
    co_return;

  if (deviceId) {
    auto disconnect = manager->disconnectDevice();  // a false result changes nothing here
    co_await std::move(disconnect);
  } else {
    // The driver reported no device, yet the exam's provider may still hold one, which is then
    // disconnected by its id.
    const probe::SorvaneT7DevicePtr held = container.read(sorvaneT7ProbeConnectedProvider);
    if (!held) co_return;
    auto disconnect = manager->central().disconnect(held->deviceId());
    co_await std::move(disconnect);
  }
  if (!r.alive()) co_return;

  // Clearing comes after the awaited disconnect, so an exception there leaves both providers as
  // they were.
  auto clear = container.notifier(sorvaneT7ProbeConnectedProvider).set(nullptr);
  co_await std::move(clear);
  container.notifier(probeFinishedProvisioningProvider).set(false);
}

state::Stream<probe::DeviceMap> sorvaneT7ManagerScannerStream(state::Ref ref) {
  const std::shared_ptr<probe::SorvaneT7Manager> manager = ref.watch(sorvaneT7ManagerProvider);
  return state::Stream<probe::DeviceMap>::of(manager->seededStream());
}

state::Stream<probe::BleAdapterState> sorvaneT7ManagerAdapterStream(state::Ref ref) {
  const std::shared_ptr<probe::SorvaneT7Manager> manager = ref.watch(sorvaneT7ManagerProvider);
  // The lambda captures only this raw pointer; the watched provider is what keeps the driver
  // behind it alive.
  probe::AdapterStateStream* source = &manager->seededAdapterStream();
  return state::Stream<probe::BleAdapterState>([source](state::StreamSink<probe::BleAdapterState> sink) {
    return source->listen(
        nullptr, [sink](probe::BleAdapterState s) { sink.data(s); },
        [sink](const probe::BleError& error) { sink.error(std::make_exception_ptr(error)); });
  });
}

}  // namespace vx::providers
