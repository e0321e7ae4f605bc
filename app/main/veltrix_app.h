#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "state/state.h"
#include "views/shared/context/screen_context.h"
#include "views/shared/theme/design_scale.h"

namespace vx::views {
class SplashWork;
class AppRouter;
class RouterView;
class ToastLayer;
class LoadingOverlay;
class ModalHost;
class KitPorts;
class OfflineOverlay;
class AppSessionLogout;
class AppPlatformMenuBar;
}  // namespace vx::views

namespace vx::exam {
class KitProbeFirmwareAlertHost;
}

namespace vx {
class SessionLogout;
}

namespace vx {

// The root view above every screen. Its layers, bottom up: the pages of the router, the dialogs,
// the toasts, the loading overlay and the offline overlay. It holds the theme, the locale
// (English, United States), the title and the design scale of the window.
class VeltrixApp : public QWidget {
  Q_OBJECT
public:
  static inline const QString title = QStringLiteral("Veltrix Clinical Suite");

  // What the start page loads; the application's own steps when none is given.
  using SplashWorkFactory = std::function<std::unique_ptr<views::SplashWork>()>;

  // `container` is made with providerOverrides() (and the application's start adds its own).
  VeltrixApp(state::ProviderContainer& container, platform::PlatformServices* services,
             SplashWorkFactory splashWork = {}, QWidget* parent = nullptr);
  ~VeltrixApp() override;

  // What the root view's container has in place of the providers the screens only declare: the
  // patient search's silent update check (the updater's) and the cloud image cache of the image
  // views.
  static std::vector<state::ProviderOverride> providerOverrides();

  views::AppRouter& router() const { return *router_; }
  views::RouterView& routerView() const { return *routerView_; }
  views::ToastLayer& toasts() const { return *toasts_; }
  views::LoadingOverlay& loading() const { return *loading_; }
  views::ModalHost& dialogs() const { return *dialogs_; }
  // The menu bar over the pages (and the pages below it).
  views::AppPlatformMenuBar& menuBar() const { return *menuBar_; }
  views::OfflineOverlay& offlineOverlay() const { return *offline_; }
  // The layer of pages and dialogs, which the overlays above keep input away from.
  QWidget& base() const { return *base_; }

  const views::DesignScale& designScale() const { return scale_; }
  // The system's text scale (clamped into the design scale).
  void setSystemTextScale(double scale);
  views::ScreenContext context() const;

signals:
  // Once, right after the first frame of the window showing the root view.
  void firstFramePainted();

  void designScaleChanged();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void updateScale();

  bool firstFrameSeen_ = false;
  state::ProviderContainer& container_;
  platform::PlatformServices* services_;
  std::unique_ptr<views::AppRouter> router_;
  QWidget* base_;
  views::RouterView* routerView_;
  views::AppPlatformMenuBar* menuBar_;
  views::ModalHost* dialogs_;
  views::ToastLayer* toasts_;
  views::LoadingOverlay* loading_;
  views::KitPorts* ports_ = nullptr;
  views::OfflineOverlay* offline_;
  double systemTextScale_ = 1.0;
  views::DesignScale scale_;
  std::unique_ptr<views::AppSessionLogout> sessionLogout_;
  SessionLogout* previousSessionLogout_ = nullptr;
  // The probe firmware offer's alerts, unless a host was installed before this window.
  std::unique_ptr<exam::KitProbeFirmwareAlertHost> firmwareAlerts_;
};

}  // namespace vx
