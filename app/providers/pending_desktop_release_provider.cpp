/*
 * Checks for a newer desktop release and publishes the answer together with the notification flag.
 */
#include "providers/pending_desktop_release_provider.h"

#include "providers/new_update_notified_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<PendingRelease> PendingDesktopRelease::getReleases() {
  state::Ref r = ref();
  AutoUpdater updater;
  auto check = updater.checkForUpdates();
  std::optional<AppRelease> found = co_await std::move(check);
  PendingRelease release = found ? std::make_shared<const AppRelease>(std::move(*found)) : nullptr;
  // The provider may have been released during the check; the caller still gets the result, but no
  // state is touched.
  if (!r.alive()) co_return release;
  setState(release);
  if (release) r.container().notifier(newUpdateNotifiedProvider).set(true);
  co_return release;
}

}  // namespace vx::providers
