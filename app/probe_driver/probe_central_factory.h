#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "probe_driver/ble_central.h"

namespace vx::platform {
class KeyValueStore;
}

namespace vx::probe {

// The per-machine setting "use the simulated probe".
inline const QString kUseSimulatedProbeKey = QStringLiteral("preference_use_simulated_probe");

// The stored choice when there is one; otherwise the simulated probe exactly when the computer
// has no Bluetooth adapter.
bool useSimulatedProbe(std::optional<bool> stored, bool adapterPresent);
// The same, reading the setting from `store` (may be null) and, without a stored choice, asking
// the radio library for an adapter.
bool useSimulatedProbe(const platform::KeyValueStore* store);

// The central the application's probe driver runs on: the computer's adapter, or a simulated
// room with one probe that touches and lifts by itself while reading, so an exam can be taken.
std::unique_ptr<BleCentral> createBleCentral(bool simulated, QObject* parent = nullptr);

}  // namespace vx::probe
