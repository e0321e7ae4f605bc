/*
 * Answers questions about the machine and about the program itself. The machine's values are asked
 * of QSysInfo and sysconf on each call, while the program's name, version and build number are
 * macros fixed when it is compiled.
 */
#include <QFile>
#include <QSysInfo>
#include <unistd.h>

#include "platform/qt/qt_services.h"
#include "vx_version.h"

namespace vx::platform::qt {
namespace {

class QtDeviceInfo final : public DeviceInfo {
public:
  QString computerName() const override { return QSysInfo::machineHostName(); }
  QString productName() const override { return QSysInfo::prettyProductName(); }
  QString osVersion() const override { return QSysInfo::productVersion(); }
  QString kernelVersion() const override { return QSysInfo::kernelVersion(); }
  QString deviceId() const override { return QString::fromLatin1(QSysInfo::machineUniqueId()); }
  qint64 systemMemoryMegabytes() const override {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell, which ends as 0 here. The cast comes before the
    // multiplication so that the product has 64 bits even where long has 32: 4194304 pages of 4096
    // bytes give 16384.
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize / (1024 * 1024) : 0;
  }
};

class QtPackageInfo final : public PackageInfo {
public:
  QString appName() const override { return QStringLiteral(VX_PRODUCT); }
  // Adjacent literals are joined by the compiler, so both macros must expand to string literals.
  QString packageName() const override { return QStringLiteral(VX_COMPANY "." VX_PRODUCT); }
  QString version() const override { return QStringLiteral(VX_VERSION); }
  QString buildNumber() const override { return QStringLiteral(VX_BUILD_NUMBER_TEXT); }
};

}  // namespace

std::unique_ptr<DeviceInfo> createDeviceInfo() { return std::make_unique<QtDeviceInfo>(); }
std::unique_ptr<PackageInfo> createPackageInfo() { return std::make_unique<QtPackageInfo>(); }

}  // namespace vx::platform::qt
