#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/models/auto_updater.h"
#include "state/state.h"

namespace vx::providers {

// The newest desktop release newer than the installed application, or null when none is known.
using PendingRelease = std::shared_ptr<const AppRelease>;

// The pending desktop release of the updater; none until getReleases found one.
class PendingDesktopRelease : public state::Notifier<PendingRelease> {
public:
  PendingRelease build(state::Ref) { return nullptr; }
  // Asks the release feed (AutoUpdater::checkForUpdates) for the newest pending release, with the
  // summary of every pending release as its notes. While the provider is still alive the result
  // becomes the state (null when nothing is pending) and a found release sets
  // newUpdateNotifiedProvider; the result is returned in every case. Request failures reach the
  // caller and leave the state as it was.
  QCoro::Task<PendingRelease> getReleases();
};

inline const auto pendingDesktopReleaseProvider =
    state::valueProvider<PendingDesktopRelease>("pendingDesktopReleaseProvider", state::Lifetime::released);

}  // namespace vx::providers
