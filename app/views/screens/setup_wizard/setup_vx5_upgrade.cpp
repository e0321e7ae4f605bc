/*
 * Shows how far a server-side move has got and lets the user go on once it is complete. follow()
 * starts the polling, poll() arms the next timer and asks through the controller, and answered()
 * stores the answer, moves the bar and calls render() and follow() again. The widgets are drawn
 * from last_, so a completed answer swaps the bar for the button and also stops the polling.
 * Pressing the button runs finish(), which marks the set-up completed before it navigates. The
 * coroutines are static and hold a QPointer, because the widget can be deleted while they wait.
 */
#include "views/screens/setup_wizard/setup_vx5_upgrade.h"

#include <QVBoxLayout>
#include <algorithm>

#include "platform/app_lifecycle.h"
#include "providers/tenant_info_provider.h"
#include "utils/spawn.h"
#include "views/router/app_router.h"
#include "views/router/route_table.h"
#include "views/screens/setup_wizard/setup_wizard_controller.h"
#include "views/screens/setup_wizard/setup_wizard_parts.h"
#include "views/screens/setup_wizard/setup_wizard_strings.h"
#include "views/screens/splash/splash_screen.h"
#include "views/shared/animation/clock_animation.h"
#include "views/shared/animation/easing.h"
#include "views/shared/badges/logo.h"
#include "views/shared/buttons/app_button.h"
#include "views/shared/loading/load_indicator.h"
#include "views/shared/text/app_text.h"
#include "views/shared/theme/theme.h"

namespace vx::views {
namespace {

// The ease-out cubic curve.
double easeOutCubic(double t) { return cubicBezier(0.215, 0.61, 0.355, 1.0, t); }

}  // namespace

SetupVx5Upgrade::SetupVx5Upgrade(const ScreenContext& context, SetupWizardController* controller, QWidget* parent)
    : QWidget(parent), context_(context), controller_(controller) {
  setObjectName(QStringLiteral("setupVx5Upgrade"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, theme::space::xxxl, 0, theme::space::xl);
  column->setSpacing(0);
  auto* logo = new Logo(60, this);
  logo->setObjectName(QStringLiteral("setupVx5Upgrade.logo"));
  column->addWidget(logo, 0, Qt::AlignHCenter);
  column->addSpacing(theme::space::xl);
  heading_ =
      AppText::h2(strings::upgradeLoading, {.textAlign = Qt::AlignHCenter, .caseType = AppTextCaseType::none}, this);
  heading_->setObjectName(QStringLiteral("setupVx5Upgrade.heading"));
  column->addWidget(heading_);
  column->addSpacing(theme::space::m);
  spinner_ = new LoadIndicator(std::nullopt, this);
  spinner_->setObjectName(QStringLiteral("setupVx5Upgrade.loading"));
  column->addWidget(spinner_, 0, Qt::AlignHCenter);
  bar_ = new SplashProgressBar(this);
  bar_->setObjectName(QStringLiteral("setupVx5Upgrade.progress"));
  bar_->setAccessibleName(strings::upgradeRunning);
  column->addWidget(bar_);
  column->addSpacing(theme::space::s);
  stepName_ = new SetupStepNameWithDots(QString(), this);
  column->addWidget(stepName_);
  canLogIn_ = AppText::body(strings::upgradeCanLogIn, {.textAlign = Qt::AlignHCenter}, this);
  canLogIn_->setObjectName(QStringLiteral("setupVx5Upgrade.canLogIn"));
  column->addWidget(canLogIn_);
  column->addSpacing(theme::space::m);
  continue_ = new AppButton(
      ButtonType::primary,
      {.text = strings::upgradeContinue, .onPressed = [this] { spawn(finish(QPointer<SetupVx5Upgrade>(this))); }},
      this);
  continue_->setObjectName(QStringLiteral("setupVx5Upgrade.continue"));
  column->addWidget(continue_, 0, Qt::AlignHCenter);
  column->addStretch();

  // Has to exist before the render() below, which reads the animation's value through
  // drawnProgress().
  barAnimation_ = new ClockAnimation(barDuration, 1.0, this);
  connect(barAnimation_, &ClockAnimation::valueChanged, this, [this] { bar_->setProgress(drawnProgress()); });
  connect(&platform::appLifecycle(), &platform::AppLifecycle::stateChanged, this, &SetupVx5Upgrade::follow);
  render();
  follow();
}

SetupVx5Upgrade::~SetupVx5Upgrade() {
  if (pollTimer_) clock().cancel(pollTimer_);
}

bool SetupVx5Upgrade::isActive() const { return platform::appLifecycle().isActive(); }

// Blends from the bar's starting point to its target by the eased animation value. With barFrom_
// 0.2 and progress_ 0.6, an eased value of 0.5 draws 0.2 + 0.4 * 0.5 = 0.4, and a value of 1 draws
// the target itself.
double SetupVx5Upgrade::drawnProgress() const {
  return barFrom_ + (progress_ - barFrom_) * easeOutCubic(barAnimation_->value());
}

// Acts on a change of the pair (active, complete) and ignores calls that leave it as it was. That
// matters because answered() calls it after each answer: without the early return, each answer
// would trigger another immediate poll. The first call passes, as followedKey_ is still empty.
void SetupVx5Upgrade::follow() {
  const std::pair key{isActive(), isComplete()};
  if (followedKey_ == key) return;
  followedKey_ = key;
  // The id is zeroed as the timer is cancelled, so neither schedulePoll() nor the destructor
  // cancels it a second time.
  if (pollTimer_) clock().cancel(std::exchange(pollTimer_, 0));
  // Polling pauses while the application is not in front and resumes with an immediate poll.
  if (key.first && !key.second) spawn(poll(QPointer<SetupVx5Upgrade>(this)));
}

// Replaces a timer that is still waiting, so at most one poll is scheduled.
void SetupVx5Upgrade::schedulePoll(milliseconds delay) {
  if (pollTimer_) clock().cancel(pollTimer_);
  pollTimer_ = clock().schedule(delay, this, [this] {
    // This timer has fired, so its id is cleared before poll() calls schedulePoll(), which would
    // otherwise cancel a spent id.
    pollTimer_ = 0;
    spawn(poll(QPointer<SetupVx5Upgrade>(this)));
  });
}

QCoro::Task<> SetupVx5Upgrade::poll(QPointer<SetupVx5Upgrade> self) {
  // The next poll is due 5 s after this one; one question is on its way at a time.
  if (!self) co_return;
  // Armed before the question goes out, so a slow answer does not stop the rhythm. If an answer
  // takes 7 s, the poll at 5 s finds polling_ set and just re-arms, and the next question leaves
  // at 10 s.
  self->schedulePoll(pollInterval);
  if (self->polling_ || !self->controller_) co_return;
  self->polling_ = true;
  // A failure is no answer: silent, the next poll tries again.
  auto asking = self->controller_->pollSetupStep();
  std::optional<SetupStepResponse> answer = co_await asking;
  if (!self) co_return;
  self->polling_ = false;
  self->answered(std::move(answer));
}

// An empty answer keeps the last one, so a screen that already shows progress does not fall back
// to the loading state.
void SetupVx5Upgrade::answered(std::optional<SetupStepResponse> answer) {
  if (!answer) return;
  last_ = std::move(answer);
  // The percentage becomes a fraction held within 0 to 1: 45 gives 0.45, and 130 gives 1.0.
  const double figure = std::clamp<double>(double(last_->setupStepPercentage), 0.0, 100.0) / 100.0;
  if (figure > progress_) {
    // Taken before progress_ and the animation change, since drawnProgress() depends on both. If
    // the bar is drawn at 0.3 on its way to 0.4 when 60 arrives, it sets off again from 0.3
    // towards 0.6 without a jump.
    barFrom_ = drawnProgress();
    progress_ = figure;
    barAnimation_->setValue(0.0);
    barAnimation_->forward();
  }
  render();
  follow();
}

// Derives the whole view from last_ in three states: no answer yet shows the spinner, an
// unfinished move shows the bar and step name, and a finished one shows the login text and button.
void SetupVx5Upgrade::render() {
  const bool answered = last_.has_value();
  const bool complete = isComplete();
  heading_->setText(!answered ? strings::upgradeLoading
                              : (complete ? strings::upgradeCompleted : strings::upgradeRunning));
  spinner_->setVisible(!answered);
  bar_->setVisible(answered && !complete);
  stepName_->setVisible(answered && !complete);
  if (answered) stepName_->setStepName(last_->setupStepName);
  canLogIn_->setVisible(complete);
  continue_->setVisible(complete);
  bar_->setProgress(drawnProgress());
}

QCoro::Task<> SetupVx5Upgrade::finish(QPointer<SetupVx5Upgrade> self) {
  if (!self || !self->isComplete()) co_return;
  // Copied into the coroutine, so the code after the wait does not have to reach the context
  // through a widget that may be gone.
  const ScreenContext context = self->context_;
  auto marking =
      context.container->notifier(providers::tenantInfoProvider).markSetupCompleted(self->last_->setupCompletedAt);
  co_await marking;
  // A user who has left this step during the wait is not pulled to the login.
  if (self && self->isVisible() && context.ui.navigator) context.ui.navigator->goNamed(routes::userLogin);
}

}  // namespace vx::views
