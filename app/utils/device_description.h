#pragma once

#include <QString>

namespace vx {

// The operating system's word in the device description.
inline const QString operatingSystemWord = QStringLiteral("linux");

// The text describing the application and the machine, sent with every crash report: a block from
// the package information (empty without that service), then one from the device information;
// "Failed to get device info" alone without the device information service.
QString beautyDeviceInfo();

}  // namespace vx
