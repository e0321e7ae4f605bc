#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "utils/connectivity/offline_status.h"

namespace vx::views {

class ClockAnimation;
class ConnectionCheckIcon;

// The title and message the offline view shows: restored wins over any reason.
struct OfflineTexts {
  QString title;
  QString message;
};
OfflineTexts offlineTexts(OfflineReason reason, bool restored);

// The offline message: a centred column of the connection picture (96 pixels, restored or not),
// 12 pixels of space and the texts (title in the title style, message in the h2 style, centred,
// as written). When the title changes the old texts fade out while the new ones fade in, over
// 300 ms.
class NoInternetView : public QWidget {
  Q_OBJECT
public:
  static constexpr double iconSize = 96;
  static constexpr int iconGap = 12;
  static constexpr int crossFadeMs = 300;

  NoInternetView(OfflineReason reason, bool restored, QWidget* parent = nullptr);

  // Shows the texts of `reason` and `restored`; a new title cross-fades in unless not `animated`.
  void setState(OfflineReason reason, bool restored, bool animated = true);
  OfflineReason reason() const { return reason_; }
  bool restored() const { return restored_; }
  const OfflineTexts& texts() const { return texts_; }
  ConnectionCheckIcon* icon() const { return icon_; }
  // The texts fading out, until the cross-fade ends.
  QWidget* outgoingTexts() const { return outgoing_; }
  QWidget* currentTexts() const { return current_; }

private:
  QWidget* makeTexts(const OfflineTexts& texts);
  void fade(double progress);

  OfflineReason reason_;
  bool restored_;
  OfflineTexts texts_;
  ConnectionCheckIcon* icon_;
  QWidget* stack_;
  QPointer<QWidget> current_;
  QPointer<QWidget> outgoing_;
  ClockAnimation* crossFade_;
};

// The offline message view for `reason`, restored or not.
NoInternetView* noInternetWidget(OfflineReason reason, bool restored = false, QWidget* parent = nullptr);

}  // namespace vx::views
