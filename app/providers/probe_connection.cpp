/*
 * Connects the probe under a time limit and turns the driver's answer into an outcome with the
 * words to show.
 */
#include "providers/probe_connection.h"

#include <optional>
#include <utility>

#include "probe_driver/completion.h"
#include "utils/sqlite/logger.h"

namespace vx::providers {

QCoro::Task<ProbeConnectResult> connectProbe(std::shared_ptr<probe::SorvaneT7Manager> manager, QString deviceId,
                                             std::chrono::milliseconds limit) {
  namespace s = probe_connection_strings;
  auto connecting = probe::withTimeout(manager->connectDevice(deviceId), limit);
  const std::optional<bool> answer = co_await std::move(connecting);
  ProbeConnectResult result;
  // An empty answer means the limit passed, while a held false means the driver refused. Only the
  // timeout is logged here.
  if (!answer) {
    result.outcome = ProbeConnectResult::Outcome::timedOut;
    // Whole seconds, rounded down: 10000 ms reads as 10 seconds, 1500 ms as 1.
    result.failure = s::probeDidNotRespond(int(limit.count() / 1000));
    logProbeConnectFailure(deviceId, result.failure);
  } else if (!*answer) {
    result.outcome = ProbeConnectResult::Outcome::refused;
    result.failure = s::probeNotResponding;
  } else {
    result.outcome = ProbeConnectResult::Outcome::connected;
  }
  co_return result;
}

void logProbeConnectFailure(const QString& deviceId, const QString& failure) {
  Logger::error(QStringLiteral("Failed to connect to probe ") + deviceId + QStringLiteral(": ") + failure);
}

}  // namespace vx::providers
