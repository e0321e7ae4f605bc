/*
 * Holds the process-wide pointer to the firmware-update client, null until one is installed.
 */
#include "probe_driver/firmware_update_client.h"

namespace vx::probe {
namespace {
FirmwareUpdateClient* installed = nullptr;
}

void setFirmwareUpdateClient(FirmwareUpdateClient* client) { installed = client; }
FirmwareUpdateClient* firmwareUpdateClient() { return installed; }

}  // namespace vx::probe
