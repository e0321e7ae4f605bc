#include "main/veltrix_app.h"

#include <QLocale>
#include <QResizeEvent>

#include "utils/clock.h"
#include "utils/connectivity/no_internet_controller.h"
#include "views/router/app_router.h"
#include "views/router/placeholder_screen.h"
#include "views/router/router_view.h"
#include "views/shared/loading/loading_overlay.h"
#include "views/shared/overlays/modal_host.h"
#include "views/shared/overlays/offline_overlay.h"
#include "views/shared/theme/scale_of.h"
#include "views/shared/theme/theme.h"
#include "views/shared/toasts/toast_layer.h"

namespace vx {

VeltrixApp::VeltrixApp(state::ProviderContainer& container, platform::PlatformServices* services, QWidget* parent)
    : QWidget(parent), container_(container), services_(services), router_(std::make_unique<views::AppRouter>()) {
  setObjectName(QStringLiteral("VeltrixApp"));
  setWindowTitle(title);
  setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
  views::theme::apply(this);
  setAutoFillBackground(true);

  base_ = new QWidget(this);
  base_->setObjectName(QStringLiteral("VeltrixApp.base"));
  routerView_ = new views::RouterView(*router_, base_);
  dialogs_ = new views::ModalHost(routerView_, base_);
  toasts_ = new views::ToastLayer(this);
  loading_ = new views::LoadingOverlay(base_, this);
  const views::RouteDefinition* noInternet = views::findRoute(views::routes::noInternet);
  offline_ =
      new views::OfflineOverlay(base_, new views::PlaceholderScreen(*noInternet, {}, router_.get(), nullptr), this);

  // The root view's start is the one place that starts the connectivity watch.
  noInternetController().listen();
  updateScale();
}

VeltrixApp::~VeltrixApp() {
  // The pages go before the router they show.
  delete offline_;
  delete loading_;
  delete toasts_;
  delete base_;
}

views::ScreenContext VeltrixApp::context() const {
  return views::ScreenContext{.container = &container_,
                              .router = router_.get(),
                              .services = services_,
                              .toasts = toasts_,
                              .loading = loading_,
                              .dialogs = dialogs_,
                              .clock = &clock()};
}

void VeltrixApp::setSystemTextScale(double scale) {
  systemTextScale_ = scale;
  updateScale();
}

void VeltrixApp::updateScale() {
  const views::DesignScale next(size(), systemTextScale_);
  if (next == scale_) return;
  scale_ = next;
  views::theme::publishDesignScale(this, scale_);
  emit designScaleChanged();
}

void VeltrixApp::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QRect all = rect();
  base_->setGeometry(all);
  routerView_->setGeometry(all);
  dialogs_->setGeometry(all);
  toasts_->setGeometry(all);
  loading_->setGeometry(all);
  offline_->setGeometry(all);
  updateScale();
}

}  // namespace vx
