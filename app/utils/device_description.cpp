/*
 * Builds the device text line by line from the platform registry's services, Qt's host name and
 * its thread count. The device information service decides whether there is a description at all,
 * the package service only whether the first block appears.
 */
#include "utils/device_description.h"

#include <QSysInfo>
#include <QThread>

#include "platform/platform_services.h"

namespace vx {

QString beautyDeviceInfo() {
  auto* registry = platform::services();
  // A missing registry also leaves `device` null, so the one check below covers both and the later
  // code can use `registry` directly.
  const auto* device = registry ? registry->deviceInfo() : nullptr;
  if (!device) return QStringLiteral("Failed to get device info");
  QString text;
  if (const auto* package = registry->packageInfo()) {
    text += QStringLiteral("Application Name: ") + package->appName() + QLatin1Char('\n');
    text += QStringLiteral("Package Name: ") + package->packageName() + QLatin1Char('\n');
    text += QStringLiteral("Application Version: ") + package->version() + QStringLiteral(" Build ") +
            package->buildNumber() + QLatin1Char('\n');
    text += QStringLiteral("Operating System: ") + operatingSystemWord + QLatin1Char(' ') + device->osVersion() +
            QLatin1Char('\n');
    // With package information the text holds two "Device Name" lines: this one from Qt's host
    // name and the next from the device service.
    text += QStringLiteral("Device Name: ") + QSysInfo::machineHostName() + QLatin1Char('\n');
  }
  text += QStringLiteral("Device Name: ") + device->computerName() + QLatin1Char('\n');
  text += QStringLiteral("Device ID: ") + device->deviceId() + QLatin1Char('\n');
  text += QStringLiteral("Windows product name: ") + device->productName() + QLatin1Char(' ') +
          device->kernelVersion() + QLatin1Char('\n');
  text += QStringLiteral("Windows release ID: ") + device->osVersion() + QLatin1Char('\n');
  text += QStringLiteral("Memory Size (MB): ") + QString::number(device->systemMemoryMegabytes()) + QLatin1Char('\n');
  // Qt counts logical processors here, so a core that runs two threads counts twice.
  text += QStringLiteral("Number of Cores: ") + QString::number(QThread::idealThreadCount()) + QLatin1Char('\n');
  return text;
}

}  // namespace vx
