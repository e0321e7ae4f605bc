/*
 * Turns a download phase into its qualified name, type and value joined by a dot.
 */
#include "providers/data/desktop_update_download_phase.h"

namespace vx::providers {

QString toString(DesktopUpdateDownloadPhase phase) {
  switch (phase) {
    case DesktopUpdateDownloadPhase::idle: return QStringLiteral("DesktopUpdateDownloadPhase.idle");
    case DesktopUpdateDownloadPhase::downloading: return QStringLiteral("DesktopUpdateDownloadPhase.downloading");
    case DesktopUpdateDownloadPhase::ready: return QStringLiteral("DesktopUpdateDownloadPhase.ready");
  }
  // Reached only for a value that no case names; gives a null QString.
  return {};
}

}  // namespace vx::providers
