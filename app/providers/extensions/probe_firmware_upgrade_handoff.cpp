/*
 * Stateless checks on values the caller passes in; when the start of a transfer is judged, a
 * missing text and an empty one count the same.
 */
#include "providers/extensions/probe_firmware_upgrade_handoff.h"

namespace vx::providers {
namespace {

bool present(const std::optional<QString>& text) { return text && !text->isEmpty(); }

}  // namespace

bool probeNeedsReconnectBeforeFirmwareUpgrade(const std::optional<QString>& connectedDeviceId, bool targetConnected,
                                              const QString& targetDeviceId) {
  // Without a connected id the test stops before the dereference and the answer is true, whatever
  // `targetConnected` says.
  return !(connectedDeviceId && *connectedDeviceId == targetDeviceId && targetConnected);
}

bool probeReadyToStartFirmwareUpgrade(bool readyToStart, bool connected, const std::optional<QString>& firmwareRevision,
                                      const std::optional<QString>& serialNumber, bool upgrading) {
  return upgrading && readyToStart && connected && present(firmwareRevision) && present(serialNumber);
}

}  // namespace vx::providers
