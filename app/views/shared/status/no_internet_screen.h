#pragma once

#include <QWidget>
#include <chrono>

#include "utils/clock.h"
#include "utils/connectivity/offline_status.h"
#include "utils/subscription.h"

namespace vx::views {

class NoInternetView;
}  // namespace vx::views
namespace vx::platform {
class AppLifecycle;
}
namespace vx::views {

// The offline page: the offline message for the connectivity watch's reason and restored flag
// (no network and not restored until the watch says otherwise), on an otherwise empty page.
// While it is shown and the application is in front (no life-cycle state reported yet, or
// active) it asks the watch for a recovery check at once and every 5 seconds after that; it
// stops when hidden, removed or sent to the background, and checks at once again when it comes
// back. It has no button of its own.
class NoInternetScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr std::chrono::milliseconds checkInterval{5000};

  explicit NoInternetScreen(QWidget* parent = nullptr);
  ~NoInternetScreen() override;

  NoInternetView* view() const { return view_; }
  bool isChecking() const { return checking_; }

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void follow();
  void updateChecks();
  void check();
  void display(OfflineReason reason, bool restored);

  NoInternetView* view_;
  platform::AppLifecycle* lifecycle_;
  OfflineStatus* status_ = nullptr;
  SubscriptionPtr reasonSubscription_;
  SubscriptionPtr restoredSubscription_;
  OfflineReason reason_ = OfflineReason::noNetwork;
  bool restored_ = false;
  bool checking_ = false;
  Clock::TimerId timer_ = 0;
};

}  // namespace vx::views
