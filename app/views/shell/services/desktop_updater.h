#pragma once

// The desktop updater's decisions: when to ask the release feed, when to prompt, the prompt, the
// download of the installer and its start.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "data_layer/models/auto_updater.h"
#include "providers/desktop_update_download_provider.h"
#include "providers/pending_desktop_release_provider.h"

namespace vx::state {
class ProviderContainer;
}
namespace vx::data {
class InstallerDownloader;
}

namespace vx::views {

class AppButton;
class AppText;
class MarkdownView;

// Asks the release feed and, when `mayPrompt` and `context` is still shown, prompts. Nothing
// happens while a release found in this run is still announced, while a download runs or waits,
// or (for automatic checks) while "Remind Me Later" holds. A manual check shows "Looking for
// updates..." meanwhile and a toast when the service cannot be reached; other failures reach
// the caller.
QCoro::Task<> checkForUpdates(state::ProviderContainer* container, QWidget* context, bool mayPrompt, bool manual);

// The prompt for `release`; without one, "You are up to date" for a manual check and nothing
// otherwise.
void showDesktopUpdateDialog(QWidget* context, state::ProviderContainer* container, providers::PendingRelease release,
                             bool manual);

// Asks to install the downloaded installer. Confirmed, it opens the installer with the system's
// handler and, once it opened, destroys the window; otherwise a toast through the root
// navigator says why and the window stays.
void openDesktopUpdateInstaller(QWidget* context, const providers::DesktopUpdateDownloadData& data);

// Downloads, checks and writes the installer of `release` (the process's downloader unless
// given), following it in desktopUpdateDownloadProvider; every failure ends in a toast, an error
// log and the idle phase. Never throws.
QCoro::Task<> runDesktopUpdateDownload(state::ProviderContainer* container, AppRelease release,
                                       data::InstallerDownloader* downloader = nullptr);

// The update prompt: the version line, the message, the joined release notes in a scrolling box
// and "Remind Me Later" / "Download Now".
class DesktopUpdateDialog : public QWidget {
  Q_OBJECT
public:
  explicit DesktopUpdateDialog(const AppRelease& release, QWidget* parent = nullptr);
  AppButton* remindButton() const { return remind_; }
  AppButton* downloadButton() const { return download_; }
  AppText* versionLine() const { return versionLine_; }
  AppText* messageView() const { return message_; }
  MarkdownView* notesView() const { return notes_; }

  QSize sizeHint() const override;

signals:
  void remindLaterChosen();
  void downloadChosen();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  AppText* versionLine_;
  AppText* message_;
  MarkdownView* notes_;
  AppButton* remind_;
  AppButton* download_;
};

}  // namespace vx::views
