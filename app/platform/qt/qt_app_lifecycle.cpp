#include <QGuiApplication>

#include "platform/app_lifecycle.h"
#include "platform/qt/qt_services.h"

namespace vx::platform::qt {
namespace {

// Follows QGuiApplication::applicationStateChanged. Qt starts every application as inactive
// whether or not that was ever reported, so only the changes count: until the first one there
// is no state (a window that never becomes active, as under a bare X server, leaves it so).
class QtAppLifecycle final : public AppLifecycle {
public:
  QtAppLifecycle() { follow(); }
  std::optional<Qt::ApplicationState> state() const override { return state_; }

private:
  void follow() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
      state_ = s;
      emit stateChanged(s);
    });
  }
  std::optional<Qt::ApplicationState> state_;
};

}  // namespace

std::unique_ptr<AppLifecycle> createAppLifecycle() { return std::make_unique<QtAppLifecycle>(); }

}  // namespace vx::platform::qt
