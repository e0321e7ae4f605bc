// The application's entry point, called by the host once its window exists.

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

#include "core/graph/imbalance_override_saver.h"
#include "data_layer/models/exam_imbalance_override.h"
#include "main/placeholder_root_view.h"
#include "platform/app_entry.h"
#include "platform/platform_services.h"

namespace {

// The four Inter faces the screens use. The other weights in data/assets are loaded by the code
// that needs them (PDF export), when it needs them.
void loadFonts() {
  const QDir dir(QDir(QCoreApplication::applicationDirPath())
                     .filePath(QStringLiteral("data/assets/fonts/inter/static")));
  for (const char* face : {"inter_regular", "inter_bold", "inter_italic", "inter_bold_italic"}) {
    const QString path = dir.filePath(QLatin1String(face) + QStringLiteral(".ttf"));
    if (QFontDatabase::addApplicationFont(path) < 0) qWarning("app: font %s could not be loaded", qPrintable(path));
  }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) QWidget* vx_app_create(const vx::platform::AppLaunch* launch) {
  if (!launch || !launch->services) return nullptr;
  vx::platform::setServices(launch->services);
  loadFonts();
  // Overrides the analysis completes are saved on the cloud service.
  vx::installImbalanceOverrideSaver(&vx::ExamImbalanceOverride::saveCompleted);
  const auto* package = launch->services->packageInfo();
  const QString version = package ? QStringLiteral("Version %1 (%2)").arg(package->version(), package->buildNumber())
                                  : QString();
  return new vx::PlaceholderRootView(version);
}
