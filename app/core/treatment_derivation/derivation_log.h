#pragma once

#include <QString>
#include <functional>

namespace vx {

// Where the treatment derivations send a critical message. The application installs the sink
// that logs at the critical level (locally and remotely, with a stack trace) and, when `report`
// is set, creates a crash report. Without one, the message goes to qCritical.
using CriticalLogSink = std::function<void(const QString& message, bool report)>;

void installDerivationCriticalLog(CriticalLogSink sink);
const CriticalLogSink& installedDerivationCriticalLog();
void logDerivationCritical(const QString& message, bool report);

}  // namespace vx
