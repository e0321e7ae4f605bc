#include "views/shell/app_layout/app_layout.h"

#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "providers/background_calls.h"
#include "providers/current_section_provider.h"
#include "providers/extensions/probe_firmware_update_alert.h"
#include "providers/graphing_zoom_provider.h"
#include "providers/run_add_to_cart_animation_provider.h"
#include "providers/sorvane_t7_manager_provider.h"
#include "views/shell/app_layout/app_layout_strings.h"
#include "views/shell/app_layout/fly_to_plan_layer.h"
#include "views/shell/app_layout/right_side_tabs.h"
#include "views/shell/header/main_header.h"

namespace vx::views {

AppLayout::AppLayout(ScreenContext context, QWidget* page, bool showRightSideTabs, QWidget* parent)
    : QWidget(parent), context_(context), page_(page), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("appLayout"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new MainHeader(context, this);
  column->addWidget(header_);
  // The page is the frame's own child (the router finds a placeholder there); the tabs stand
  // over its right edge.
  page_->setParent(this);
  column->addWidget(page_, 1);
  page_->show();
  page_->installEventFilter(this);
  if (showRightSideTabs) tabs_ = new RightSideTabs(context, this);
  fly_ = new FlyToPlanLayer(this);

  // The run function goes to its provider after this build, never during it.
  QPointer<FlyToPlanLayer> layer(fly_);
  state::ProviderContainer* container = context.container;
  QTimer::singleShot(0, fly_, [layer, container] {
    if (!layer) return;
    container->notifier(providers::runAddToCartAnimationProvider)
        .set(std::make_shared<const providers::AddToCartAnimation>(
            [layer](const QString& itemKey) { return FlyToPlanLayer::run(layer, itemKey); }));
  });
  sectionListener_ =
      container->listen(providers::currentSectionProvider, this,
                        [this](const QString& previous, const QString& next) { sectionChanged(previous, next); });
  watcher_.rebuildNow();
}

void AppLayout::rebuild() {
  header_->setVisible(!watcher_.watch(providers::graphingZoomProvider));
  layOut();
}

void AppLayout::sectionChanged(const QString& previous, const QString& next) {
  if (previous != section::newExam || next == section::newExam) return;
  state::ProviderContainer* container = context_.container;
  providers::clearProbeFirmwareAlertSessionGuard(container);
  // Not awaited; a failure is logged, and the page stays where the user went.
  providers::startLogged(container->notifier(providers::sorvaneT7ManagerProvider).disconnectIfNotPersistent(),
                         app_layout_strings::releaseProbe);
}

void AppLayout::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOut();
}

bool AppLayout::eventFilter(QObject* watched, QEvent* event) {
  // The tabs stand at the page's top: they follow it when the header comes or goes.
  if (watched == page_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) layOut();
  return QWidget::eventFilter(watched, event);
}

void AppLayout::layOut() {
  if (tabs_) tabs_->place(header_->isHidden() ? 0 : MainHeader::barHeight);
  fly_->setGeometry(rect());
  fly_->raise();
}

}  // namespace vx::views
