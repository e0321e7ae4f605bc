/*
 * Chooses between the real radio and a simulated one, and builds the matching central.
 * createBleCentral takes the decision as a flag and reads no setting itself.
 */
#include "probe_driver/probe_central_factory.h"

#include "platform/key_value_store.h"
#include "probe_driver/ble_radio_library.h"
#include "probe_driver/radio_ble_central.h"
#include "probe_driver/simulated_ble_central.h"

namespace vx::probe {

bool useSimulatedProbe(std::optional<bool> stored, bool adapterPresent) { return stored.value_or(!adapterPresent); }

bool useSimulatedProbe(const platform::KeyValueStore* store) {
  std::optional<bool> stored;
  // Without a store, or without the key in it, the choice stays empty and the adapter decides.
  if (store)
    if (const auto v = store->value(kUseSimulatedProbeKey)) stored = v->toBool();
  // The stored choice needs no look for an adapter (which loads the radio library and asks the
  // system's Bluetooth service).
  if (stored) return *stored;
  return useSimulatedProbe(stored, bleAdapterPresent());
}

std::unique_ptr<BleCentral> createBleCentral(bool simulated, QObject* parent) {
  if (!simulated) return std::make_unique<RadioBleCentral>(parent);
  auto central = std::make_unique<SimulatedBleCentral>(parent);
  SimulatedProbe::Setup setup;
  setup.remoteId = QStringLiteral("5E:00:00:00:00:01");
  // The part after the bar equals serialNumber, so ProbeResolver matches this probe to a record
  // with serial "SIM00001".
  setup.advertisedName = QStringLiteral("Sorvane T7|SIM00001");
  setup.friendlyName = QStringLiteral("Simulated probe");
  setup.serialNumber = QStringLiteral("SIM00001");
  central->addProbe(setup)->setAutoReadings(true);
  return central;
}

}  // namespace vx::probe
