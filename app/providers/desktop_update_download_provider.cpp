/*
 * Applies the download's state changes; progress reports count only in the downloading phase.
 */
#include "providers/desktop_update_download_provider.h"

#include <algorithm>

#include "providers/new_update_notified_provider.h"

namespace vx::providers {

void DesktopUpdateDownload::setIndeterminate() {
  // A report that arrives after a reset or after completion is dropped here.
  if (state().phase != DesktopUpdateDownloadPhase::downloading) return;
  setState(state().withProgress(state().progress, true));
}

void DesktopUpdateDownload::setProgress(double fraction) {
  if (state().phase != DesktopUpdateDownloadPhase::downloading) return;
  // A fraction of 1.2 is stored as 1.0, and a known share ends the indeterminate display.
  setState(state().withProgress(std::clamp(fraction, 0.0, 1.0), false));
}

void DesktopUpdateDownload::reset() {
  ref().container().invalidate(newUpdateNotifiedProvider);
  setState(DesktopUpdateDownloadData{});
}

}  // namespace vx::providers
