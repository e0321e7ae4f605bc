/*
 * Opens URLs with the desktop's default program, limited to a fixed list of schemes. Launching
 * repeats the scheme check itself, so a URL outside the list gives false and never reaches the
 * desktop.
 */
#include <QDesktopServices>

#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

class QtUrlLauncher final : public UrlLauncher {
public:
  bool canLaunch(const QUrl& url) const override {
    static const QStringList schemes{"http", "https", "mailto", "tel", "file"};
    return url.isValid() && schemes.contains(url.scheme().toLower());
  }
  bool launch(const QUrl& url) override { return canLaunch(url) && QDesktopServices::openUrl(url); }
};

}  // namespace

std::unique_ptr<UrlLauncher> createUrlLauncher() { return std::make_unique<QtUrlLauncher>(); }

}  // namespace vx::platform::qt
