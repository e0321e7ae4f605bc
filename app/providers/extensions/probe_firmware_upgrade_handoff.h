#pragma once

#include <QString>
#include <optional>

// The two questions the probe firmware dialog asks before and during an update.
namespace vx::providers {

// Whether the dialog must connect its probe first: false only when the driver's connected probe
// is the dialog's one (`connectedDeviceId` equals `targetDeviceId`) and that probe is connected.
bool probeNeedsReconnectBeforeFirmwareUpgrade(const std::optional<QString>& connectedDeviceId, bool targetConnected,
                                              const QString& targetDeviceId);

// Whether the transfer may start: the update was requested, the dialog's connection step is
// done, the probe is connected and its serial number and firmware revision are both known and
// not empty.
bool probeReadyToStartFirmwareUpgrade(bool readyToStart, bool connected, const std::optional<QString>& firmwareRevision,
                                      const std::optional<QString>& serialNumber, bool upgrading);

}  // namespace vx::providers
