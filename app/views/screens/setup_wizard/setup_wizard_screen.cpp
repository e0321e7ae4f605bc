/*
 * Shows one view at a time for the state of the tenant record and the controller's mode. A change
 * in either runs rebuild(), which shows a spinner or a failure for the record itself and otherwise
 * leaves the choice to showMode(). A settled record is also passed to the controller in a queued
 * call, and the controller's decision comes back as a mode change and another rebuild. shownState_
 * names what is on screen, so a rebuild that changes nothing keeps the current view and what was
 * typed in it.
 */
#include "views/screens/setup_wizard/setup_wizard_screen.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "providers/tenant_info_provider.h"
#include "views/router/app_router.h"
#include "views/router/route_table.h"
#include "views/screens/setup_wizard/setup_first_user.h"
#include "views/screens/setup_wizard/setup_vx5_upgrade.h"
#include "views/screens/setup_wizard/setup_wizard_controller.h"
#include "views/screens/setup_wizard/setup_wizard_parts.h"
#include "views/screens/setup_wizard/setup_wizard_strings.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/loading/server_error_message.h"
#include "views/shared/text/app_text.h"

namespace vx::views {
namespace {

// Gives the hook a task to return when the screen is gone; awaiting it finishes without doing
// anything.
QCoro::Task<> nothing() { co_return; }

}  // namespace

SetupWizardScreen::SetupWizardScreen(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), context_(context), watcher_(*context.container, this, [this] { rebuild(); }) {
  setObjectName(QStringLiteral("setupWizard"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  // The hooks are called from coroutines that can resume after the screen is deleted, so they
  // capture this guarded pointer and not the bare one.
  QPointer<SetupWizardScreen> self(this);
  controller_ = new SetupWizardController(
      {.shown = [self] { return self && self->isVisible(); },
       .goToLogin =
           [self] {
             if (self && self->context_.ui.navigator) self->context_.ui.navigator->goNamed(routes::userLogin);
           },
       .invalidateTenantInfo =
           [self] {
             if (self) self->context_.container->invalidate(providers::tenantInfoProvider);
           },
       .markSetupCompleted = [self](std::optional<Timestamp> at) -> QCoro::Task<> {
         if (!self) return nothing();
         return self->context_.container->notifier(providers::tenantInfoProvider).markSetupCompleted(at);
       }},
      this);
  connect(controller_, &SetupWizardController::modeChanged, this, [this] { rebuild(); });
  close_ = new SetupCloseButton(this);
  // Comes last because rebuild() uses the stack, the controller and the close button.
  watcher_.rebuildNow();
}

void SetupWizardScreen::rebuild() {
  const auto tenant = watcher_.watch(providers::tenantInfoProvider);
  // The spinner is for a first load. While a record that already has a value is fetched again, the
  // code falls through to showMode() and the current mode stays up.
  if (tenant.isLoading() && !tenant.hasValue()) {
    if (shownState_ == QLatin1String("tenantLoading")) return;
    shownState_ = QStringLiteral("tenantLoading");
    auto* spinner = new LoadIndicator;
    spinner->setObjectName(QStringLiteral("setupWizard.loading"));
    showContent(spinner);
    return;
  }
  if (tenant.hasError() && !tenant.isLoading()) {
    if (shownState_ == QLatin1String("tenantFailed")) return;
    shownState_ = QStringLiteral("tenantFailed");
    auto* failure = new ServerErrorMessage(context_, tenant.error());
    failure->setObjectName(QStringLiteral("setupWizard.failure"));
    showContent(failure);
    return;
  }
  // Queued because a decision can change the mode, which would call rebuild() again from inside
  // this one. Several rebuilds may queue several calls, but the controller ignores a record it has
  // already decided on.
  if (!tenant.isLoading()) QMetaObject::invokeMethod(this, &SetupWizardScreen::decideAfterFrame, Qt::QueuedConnection);
  showMode();
}

void SetupWizardScreen::decideAfterFrame() {
  if (!isVisible()) return;
  // Read again here, as the record may have started loading or failed since the call was queued.
  const auto tenant = watcher_.read(providers::tenantInfoProvider);
  if (tenant.isLoading() || !tenant.hasValue() || tenant.hasError()) return;
  controller_->tenantShown(tenant.value());
}

void SetupWizardScreen::showMode() {
  const QString mode = controller_->mode();
  // shownState_ may also hold "tenantLoading" or "tenantFailed", so the mode's view is built anew
  // after either of those, even if the mode itself did not change.
  if (shownState_ == mode) return;
  shownState_ = mode;
  const auto retry = [this] { controller_->retry(); };
  QWidget* view = nullptr;
  if (mode == setup_mode::firstUser) {
    view = new SetupFirstUser(context_, controller_);
  } else if (mode == setup_mode::vx5Upgrade) {
    view = new SetupVx5Upgrade(context_, controller_);
  } else if (mode == setup_mode::unknown) {
    view = new SetupSupportMessage(strings::setupInvalidOperation, retry);
  } else if (mode == setup_mode::error) {
    view = new SetupSupportMessage(strings::setupErrorOccurred, retry);
  } else if (mode == setup_mode::alreadyCompleted) {
    auto* text = AppText::body(strings::setupAlreadyCompleted, {.textAlign = Qt::AlignCenter});
    text->setObjectName(QStringLiteral("setupWizard.completed"));
    auto* box = new QWidget;
    auto* centred = new QVBoxLayout(box);
    centred->addStretch();
    centred->addWidget(text);
    centred->addStretch();
    view = box;
  } else {
    // Covers the loading mode and any mode without a branch above.
    auto* spinner = new LoadIndicator;
    spinner->setObjectName(QStringLiteral("setupWizard.loading"));
    view = spinner;
  }
  showContent(view);
}

void SetupWizardScreen::showContent(QWidget* content) {
  if (content_) {
    stack_->removeWidget(content_);
    // Deletion waits for the event loop because this can run inside the old view's own click
    // handler: its retry button sets the loading mode, which leads straight back here.
    content_->deleteLater();
  }
  content_ = content;
  stack_->addWidget(content);
  stack_->setCurrentWidget(content);
  // The new view was added after the icon, so the icon is raised above it again.
  close_->place();
}

void SetupWizardScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The icon is outside the stack's layout and would otherwise stay at its old distance from the
  // left edge.
  close_->place();
}

}  // namespace vx::views
