#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/auto_updater.h"
#include "views/shell/dialogs/info_card_dialog.h"

class QScrollArea;
class QVBoxLayout;

namespace vx::views {

class AppButton;

// The change log in a dialog 550 wide: the logo, the tagline, "Changelog", a framed box 400 high
// with the release notes of every published version (fetched once per opening; a spinner while
// the request runs, "Unable to load changelog. Please try again later." when it fails), and
// "Close", which gives the window back to the login size 200 ms later while nobody is logged in.
class ChangelogAppDialog : public InfoCardDialog {
  Q_OBJECT
public:
  // Fetches the change log (the release feed's, newest first, unless told otherwise).
  using Fetch = std::function<QCoro::Task<QList<ReleaseNote>>()>;
  static constexpr int dialogWidth = 550;
  static constexpr int boxHeight = 400;
  static constexpr std::chrono::milliseconds closePause{200};

  explicit ChangelogAppDialog(ScreenContext context, Fetch fetch = {}, QWidget* parent = nullptr);

  enum class Shown { loading, failed, notes };
  Shown shown() const { return shown_; }
  QScrollArea* scrollArea() const { return scroll_; }
  AppButton* closeButton() const { return close_; }

private:
  static QCoro::Task<> load(QPointer<ChangelogAppDialog> self, Fetch fetch);
  static QCoro::Task<> closeDialog(QPointer<ChangelogAppDialog> self);
  void present(Shown what, const QList<ReleaseNote>& notes = {});

  Shown shown_ = Shown::loading;
  QWidget* box_;
  QVBoxLayout* boxLayout_;
  QWidget* state_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  AppButton* close_;
};

// Opens the change log over the window `view` is in, completing when it closes. While nobody is
// logged in the window first takes the larger dialog size (800 x 720, centred). Nothing opens
// when `view` is no longer shown.
QCoro::Task<> showChangelogAppDialog(ScreenContext context, QPointer<QWidget> view,
                                     ChangelogAppDialog::Fetch fetch = {});

}  // namespace vx::views
