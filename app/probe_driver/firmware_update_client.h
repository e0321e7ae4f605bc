#pragma once

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include "probe_driver/ble_central.h"
#include "probe_driver/sorvane_t7_device.h"

namespace vx::dfu {
class DfuProgressState;
}

namespace vx::probe {

// What the driver's firmware hand-over needs of the firmware-update client, which lives in the
// layer above the driver. The driver passes the caller's progress store through without
// touching it.
class FirmwareUpdateClient {
public:
  virtual ~FirmwareUpdateClient() = default;
  // Unpacks a firmware package (the bytes of its zip file).
  virtual QCoro::Task<> extractZip(QByteArray bytes) = 0;
  // Sends the unpacked package to a connected probe in its bootloader; fails with the reason.
  virtual QCoro::Task<> updateFirmware(BleCentral& central, BleDevice device, dfu::DfuProgressState& progress) = 0;
  // Completes once the client has loaded its stored settings.
  virtual QCoro::Task<> waitForCompletion() = 0;
};

// The client of the application (not owned): installed at start-up, before the driver needs it.
void setFirmwareUpdateClient(FirmwareUpdateClient* client);
FirmwareUpdateClient* firmwareUpdateClient();

}  // namespace vx::probe
