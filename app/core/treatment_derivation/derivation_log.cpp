/*
 * Passes critical derivation messages to one process-wide sink; installing replaces the previous
 * sink, and an empty one brings back the qCritical output, where `report` has no effect.
 */
#include "core/treatment_derivation/derivation_log.h"

#include <QtDebug>

namespace vx {
namespace {

CriticalLogSink& installedSink() {
  static CriticalLogSink sink;
  return sink;
}

}  // namespace

void installDerivationCriticalLog(CriticalLogSink sink) { installedSink() = std::move(sink); }
const CriticalLogSink& installedDerivationCriticalLog() { return installedSink(); }

void logDerivationCritical(const QString& message, bool report) {
  if (const auto& sink = installedSink()) sink(message, report);
  else qCritical().noquote() << message;
}

}  // namespace vx
