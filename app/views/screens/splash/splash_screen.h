#pragma once

#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "utils/connectivity/offline_status.h"
#include "utils/subscription.h"
#include "views/shared/context/screen_context.h"

namespace vx::views {

class AppButton;
class AppText;
class Logo;
class NoInternetView;
class SplashController;
class SplashWork;

// The bar under the logo: the track across the width less 60 on each side, filled from the left
// to the progress (anything from 1 up is full).
class SplashProgressBar : public QWidget {
  Q_OBJECT
public:
  static constexpr int sideMargin = 60;
  static constexpr int barHeight = 4;

  explicit SplashProgressBar(QWidget* parent = nullptr);
  void setProgress(double progress);
  double progress() const { return progress_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double progress_ = 0.0;
};

// The first page ("splash", 560 x 324): the logo with the progress of the start-up work, the
// failure text with its countdown and "Retry now" while the cloud data cannot be loaded, and the
// offline message while the connectivity watch reports the application offline. It starts
// following the connectivity watch (and so the work) after its first frame, and ends on the user
// login.
class SplashScreen : public QWidget {
  Q_OBJECT
public:
  SplashScreen(const ScreenContext& context, std::unique_ptr<SplashWork> work, QWidget* parent = nullptr);
  ~SplashScreen() override;

  SplashController* controller() const { return controller_; }

private:
  void buildUi();
  void render();
  void showOffline(bool shown);
  void buildFailure();
  void follow();

  ScreenContext context_;
  SplashController* controller_;
  QWidget* loading_ = nullptr;
  Logo* logo_ = nullptr;
  SplashProgressBar* bar_ = nullptr;
  QVBoxLayout* stack_ = nullptr;
  QWidget* failure_ = nullptr;
  AppText* failureTitle_ = nullptr;
  AppText* retryLine_ = nullptr;
  AppButton* retryButton_ = nullptr;
  NoInternetView* offline_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  OfflineReason offlineReason_ = OfflineReason::noNetwork;
  SubscriptionPtr onlineSubscription_;
  SubscriptionPtr reasonSubscription_;
};

}  // namespace vx::views
