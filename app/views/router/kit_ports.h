#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "providers/ui_ports.h"

namespace vx::views {

class AppRouter;
class LoadingOverlay;

// The application's UI ports done with the kit in one window: the router, the toasts and alerts
// over the window, and the window's blocking loading view. Each part does nothing once what it
// drives is gone.
class KitPorts : public QObject {
  Q_OBJECT
public:
  // Shows one alert request over a window.
  using AlertPresenter = std::function<void(const QWidget* window, providers::AppAlertRequest alert)>;

  KitPorts(AppRouter* router, QWidget* window, LoadingOverlay* loading, AlertPresenter presentAlert,
           QObject* parent = nullptr);
  ~KitPorts() override;

  providers::UiPorts ports() const;

  class Navigator;
  class Toasts;
  class Loading;
  class Alerts;

private:
  std::unique_ptr<Navigator> navigator_;
  std::unique_ptr<Toasts> toasts_;
  std::unique_ptr<Loading> loading_;
  std::unique_ptr<Alerts> alerts_;
};

}  // namespace vx::views
