#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "data_layer/models/probe.h"
#include "probe_driver/sorvane_t7_device.h"

namespace vx::probe {

// Matches a probe seen over Bluetooth LE to the clinic's record of it by serial number, using only
// what the probe advertises (known before it is connected).
struct ProbeResolver {
  // The text after the last "|" of the advertised name (empty when the name ends in "|"), or the
  // whole name when it has no "|" (empty when the probe advertises none).
  static QString resolveProbeSerialNumber(const SorvaneT7Device& device);
  // The first record, in list order, whose serial number equals the device's exactly (case
  // included); a record without a serial number matches nothing.
  static std::optional<Probe> resolveProbe(const QList<Probe>& probes, const SorvaneT7Device& device);
};

}  // namespace vx::probe
