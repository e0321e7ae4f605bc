/*
 * Adapts the provider-side UI interfaces to the router, toasts, alerts and loading overlay of one
 * window. Each adapter holds what it drives through a QPointer, which becomes null when that
 * object is destroyed, and tests it before use. KitPorts owns the adapters, while ports() hands
 * out bare pointers to them.
 */
#include "views/router/kit_ports.h"

#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/shared/alerts/alerts.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/toasts/toasts.h"

namespace vx::views {

namespace {

// Drops the page's result, because the port's pushNamed returns nothing; what remains is a plain
// Task<> for spawn.
QCoro::Task<> awaitPush(QCoro::Task<QVariant> push) {
  auto pushed = std::move(push);
  (void)co_await std::move(pushed);
}

}  // namespace

class KitPorts::Navigator final : public providers::Navigator {
public:
  explicit Navigator(AppRouter* router) : router_(router) {}
  void goNamed(const QString& name, const providers::RouteQuery& query) override {
    if (router_) router_->goNamed(name, query);
  }
  void pushNamed(const QString& name, const providers::RouteQuery& query) override {
    if (router_) spawn(awaitPush(router_->pushNamed(name, query)));
  }
  // No result is passed, so code awaiting the closed page receives an empty QVariant.
  bool pop() override { return router_ && router_->pop(); }
  std::optional<QString> queryParameter(const QString& key) const override {
    return router_ ? router_->queryParameter(key) : std::nullopt;
  }

private:
  QPointer<AppRouter> router_;
};

class KitPorts::Toasts final : public providers::Toasts {
public:
  explicit Toasts(QWidget* window) : window_(window) {}
  void showTips(const QString& message, int seconds) override {
    // The views:: prefix is needed: inside this class the bare name finds the member, which hides
    // the free function.
    if (window_) views::showTips(window_, message, QStringLiteral("success"), seconds);
  }
  void showError(const QString& message, int seconds) override {
    if (window_) views::showError(window_, message, seconds);
  }
  // Takes no window, so it runs even after the window is gone.
  void hideCurrent() override { views::hideError(); }

private:
  QPointer<QWidget> window_;
};

class KitPorts::Loading final : public providers::Loading {
public:
  explicit Loading(LoadingOverlay* overlay) : overlay_(overlay) {}
  void show(const QString& message) override {
    if (overlay_) overlay_->show(message);
  }
  void dismiss() override {
    if (overlay_) overlay_->hide();
  }

private:
  QPointer<LoadingOverlay> overlay_;
};

class KitPorts::Alerts final : public providers::Alerts {
public:
  Alerts(QWidget* window, AlertPresenter present) : window_(window), present_(std::move(present)) {}
  void showAppAlert(providers::AppAlertRequest alert) override {
    // Calling an empty std::function would throw, so the presenter is tested as well as the
    // window.
    if (window_ && present_) present_(window_, std::move(alert));
  }
  void showWarningAlert(const QString& message, const QString& title) override {
    if (window_) views::showWarningAlert(window_, message, title);
  }

private:
  QPointer<QWidget> window_;
  AlertPresenter present_;
};

KitPorts::KitPorts(AppRouter* router, QWidget* window, LoadingOverlay* loading, AlertPresenter presentAlert,
                   QObject* parent)
    : QObject(parent),
      navigator_(std::make_unique<Navigator>(router)),
      toasts_(std::make_unique<Toasts>(window)),
      loading_(std::make_unique<Loading>(loading)),
      alerts_(std::make_unique<Alerts>(window, std::move(presentAlert))) {}

// Defined here because unique_ptr can only delete the nested classes where they are complete.
KitPorts::~KitPorts() = default;

providers::UiPorts KitPorts::ports() const {
  // Filled by position, with alerts before loading, unlike the member order. The pointers are
  // valid only while this object lives.
  return providers::UiPorts{navigator_.get(), toasts_.get(), alerts_.get(), loading_.get()};
}

}  // namespace vx::views
