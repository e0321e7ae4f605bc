// The application's entry point, called by the host once its window exists.

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

#include "main/placeholder_root_view.h"
#include "platform/app_entry.h"
#include "platform/platform_services.h"

namespace {

// The Inter faces shipped in data/assets.
void loadFonts() {
  const QDir dir(QDir(QCoreApplication::applicationDirPath())
                     .filePath(QStringLiteral("data/assets/fonts/inter/static")));
  for (const QString& name : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files))
    if (QFontDatabase::addApplicationFont(dir.filePath(name)) < 0)
      qWarning("app: font %s could not be loaded", qPrintable(name));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) QWidget* vx_app_create(const vx::platform::AppLaunch* launch) {
  if (!launch || !launch->services) return nullptr;
  vx::platform::setServices(launch->services);
  loadFonts();
  const auto* package = launch->services->packageInfo();
  const QString version = package ? QStringLiteral("Version %1 (%2)").arg(package->version(), package->buildNumber())
                                  : QString();
  return new vx::PlaceholderRootView(version);
}
