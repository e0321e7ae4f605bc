#pragma once

#include <QString>
#include <optional>

#include "providers/data/desktop_update_download_phase.h"
#include "state/state.h"

namespace vx::providers {

// Where the installer's download stands.
struct DesktopUpdateDownloadData {
  DesktopUpdateDownloadPhase phase = DesktopUpdateDownloadPhase::idle;
  double progress = 0.0;  // 0 to 1
  bool indeterminate = false;  // the response gave no size
  std::optional<QString> installerPath;  // the downloaded installer

  // This record with another progress; phase and path stay.
  DesktopUpdateDownloadData withProgress(double nextProgress, bool nextIndeterminate) const {
    return DesktopUpdateDownloadData{phase, nextProgress, nextIndeterminate, installerPath};
  }
  bool operator==(const DesktopUpdateDownloadData&) const = default;
};

// The installer's download for the whole run: idle, downloading, then ready until the
// application closes; any failure goes back to idle.
class DesktopUpdateDownload : public state::Notifier<DesktopUpdateDownloadData> {
public:
  DesktopUpdateDownloadData build(state::Ref) { return {}; }
  void start() { setState(DesktopUpdateDownloadData{DesktopUpdateDownloadPhase::downloading, 0.0, false, {}}); }
  // While downloading: the response gave no size.
  void setIndeterminate();
  // While downloading: the share of the announced length received so far (clamped to 0..1).
  void setProgress(double fraction);
  void markReady(const QString& installerPath) {
    setState(DesktopUpdateDownloadData{DesktopUpdateDownloadPhase::ready, 1.0, false, installerPath});
  }
  // Back to idle; a pending release may be announced again (newUpdateNotifiedProvider is rebuilt).
  void reset();

protected:
  bool updateShouldNotify(const DesktopUpdateDownloadData& previous,
                          const DesktopUpdateDownloadData& next) const override {
    return !(previous == next);
  }
};

inline const auto desktopUpdateDownloadProvider =
    state::valueProvider<DesktopUpdateDownload>("desktopUpdateDownloadProvider", state::Lifetime::kept);

}  // namespace vx::providers
