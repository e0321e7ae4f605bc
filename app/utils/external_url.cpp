/*
 * Checks an address against the permitted schemes and passes it to a launcher, turning a refusal
 * and a failed launch into the same exception.
 */
#include "utils/external_url.h"

#include <QUrl>
#include <stdexcept>

#include "platform/platform_services.h"
#include "platform/url_launcher.h"

namespace vx {

void launchExternalUrl(const QString& address, platform::UrlLauncher* launcher) {
  if (!launcher) {
    const platform::PlatformServices* registry = platform::services();
    launcher = registry ? registry->urlLauncher() : nullptr;
  }
  // Strict mode makes a malformed address invalid, where Qt's default would try to repair it.
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  const bool web = (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
  const bool mail = scheme == QLatin1String("mailto") && !url.path().isEmpty();
  // The launch stands last in the chain, so it runs only for an accepted address and a non-null
  // launcher.
  if (!url.isValid() || !(web || mail) || !launcher || !launcher->launch(url))
    throw std::runtime_error((couldNotLaunchText + address).toStdString());
}

}  // namespace vx
