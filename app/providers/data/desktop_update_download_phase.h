#pragma once

#include <QString>

namespace vx::providers {

// The phase of the desktop updater's installer download.
enum class DesktopUpdateDownloadPhase {
  idle,  // no download
  downloading,
  ready,  // the installer has been downloaded
};

// "DesktopUpdateDownloadPhase." and the member name.
QString toString(DesktopUpdateDownloadPhase phase);

}  // namespace vx::providers
