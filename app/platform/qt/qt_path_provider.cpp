/*
 * Gives the folders for application data and temporary files, creating a missing one before its
 * path is returned.
 */
#include <QDir>
#include <QStandardPaths>

#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

QString ensured(const QString& path) {
  QDir().mkpath(path);
  return path;
}

class QtPathProvider final : public PathProvider {
public:
  QString applicationSupportPath() const override {
    // Qt builds this path from the organization and application names, so those must be set before
    // the first call.
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
  }
  QString temporaryPath() const override { return ensured(QDir::tempPath()); }
};

}  // namespace

std::unique_ptr<PathProvider> createPathProvider() { return std::make_unique<QtPathProvider>(); }

}  // namespace vx::platform::qt
