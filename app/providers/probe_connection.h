#pragma once

// The one road by which the application connects the probe: the exam's probe picker, the
// devices section (connect and test tone), the firmware upgrade screen and the firmware alert's
// reconnection after an update. A connect that has not completed within the limit is given up
// (the driver's connect is not cancelled; what it answers later is not looked at) and logged
// with the picker's words. Nothing here knows a widget.

#include <QString>
#include <chrono>
#include <memory>

#include <qcoro/qcorotask.h>

#include "probe_driver/sorvane_t7_manager.h"
#include "providers/probe_connection_strings.h"

namespace vx::providers {

// How long a connect may take.
inline constexpr std::chrono::milliseconds probeConnectLimit{10000};

// What a connect came to.
struct ProbeConnectResult {
  enum class Outcome {
    connected,
    // The driver answered that it could not connect (it logged why).
    refused,
    // No answer within the limit.
    timedOut,
  };
  Outcome outcome = Outcome::refused;
  // The picker's words for a connect that did not succeed; empty when connected.
  QString failure;

  bool connected() const { return outcome == Outcome::connected; }
  bool timedOut() const { return outcome == Outcome::timedOut; }
};

// Connects the driver to `deviceId`, waiting at most `limit` on the installed clock. A connect
// given up is logged as "Failed to connect to probe <id>: <failure>".
QCoro::Task<ProbeConnectResult> connectProbe(std::shared_ptr<probe::SorvaneT7Manager> manager, QString deviceId,
                                             std::chrono::milliseconds limit = probeConnectLimit);

// The log line of a connect that did not succeed (the picker writes it for each of its failures).
void logProbeConnectFailure(const QString& deviceId, const QString& failure);

}  // namespace vx::providers
