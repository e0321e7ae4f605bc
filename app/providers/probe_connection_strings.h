#pragma once

#include <QString>

// The words of a probe connect that did not succeed, as the exam's probe picker shows them and
// the connect road logs them.
namespace vx::providers::probe_connection_strings {

inline const QString probeNotResponding = QStringLiteral("The probe is not responding. Please try again");
inline QString probeDidNotRespond(int seconds) {
  return QStringLiteral("The probe did not respond after ") + QString::number(seconds) +
         QStringLiteral(" seconds. Please try again");
}

}  // namespace vx::providers::probe_connection_strings
