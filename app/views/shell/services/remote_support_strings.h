#pragma once

#include <QString>

// The texts and names of the remote-support start.
namespace vx::views::strings::remoteSupport {

inline const QString couldNotStart = QStringLiteral("Could not start Remote Connection: ");
inline const QString folder = QStringLiteral("remote_support");
inline const QString fileName = QStringLiteral("remote-support-windows64-offline.exe");
inline const QString asset = QStringLiteral("assets/remote_support/remote-support-windows64-offline.exe");
inline const QString argsFlag = QStringLiteral("--args");
inline const QString connectPrefix = QStringLiteral("JW_connectnow=on,");

}  // namespace vx::views::strings::remoteSupport
