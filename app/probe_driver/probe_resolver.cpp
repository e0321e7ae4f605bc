/*
 * Finds the clinic's record of a probe from its advertised name alone, without a connection.
 */
#include "probe_driver/probe_resolver.h"

namespace vx::probe {

QString ProbeResolver::resolveProbeSerialNumber(const SorvaneT7Device& device) {
  const QString name = device.advertisedName();
  const qsizetype bar = name.lastIndexOf(QLatin1Char('|'));
  // In "Sorvane T7|SIM00001" the bar is at index 10, so mid(11) gives "SIM00001".
  return bar < 0 ? name : name.mid(bar + 1);
}

std::optional<Probe> ProbeResolver::resolveProbe(const QList<Probe>& probes, const SorvaneT7Device& device) {
  const QString serial = resolveProbeSerialNumber(device);
  for (const Probe& p : probes)
    if (p.serialNumber && *p.serialNumber == serial) return p;
  return std::nullopt;
}

}  // namespace vx::probe
