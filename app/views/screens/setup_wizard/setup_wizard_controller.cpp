/*
 * Turns a tenant record into a wizard mode or a move to the login. tenantShown() filters out
 * repeated records and spawns decide(), which hands over to startSetup() or applyStep(); recover()
 * handles a service that reports the set-up as already completed. Results leave through setMode()
 * and its signal or through the hooks. The coroutines take a QPointer and test it again after a
 * wait, because the controller may have been deleted meanwhile.
 */
#include "views/screens/setup_wizard/setup_wizard_controller.h"

#include "providers/setup_wizard_actions.h"
#include "utils/clock.h"
#include "utils/spawn.h"
#include "utils/sqlite/logger.h"
#include "views/screens/setup_wizard/setup_wizard_strings.h"

namespace vx::views {
namespace {

// Runs detached, so a failure is caught here and written to the log as a local entry.
QCoro::Task<> sendCrashReport(LogEntry entry) {
  try {
    auto sending = Logger::sendCrashReport(std::move(entry));
    co_await sending;
  } catch (const std::exception& e) {
    Logger::error(strings::setupCrashReportFailedLog + QString::fromUtf8(e.what()), {.type = LogType::local});
  }
}

}  // namespace

SetupWizardController::SetupWizardController(Hooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)) {}

void SetupWizardController::setMode(const QString& mode) {
  if (mode_ == mode) return;
  mode_ = mode;
  emit modeChanged(mode_);
}

void SetupWizardController::tenantShown(const Tenant& tenant) {
  const Key key{tenant};
  if (decided_ && *decided_ == key) return;
  decided_ = key;
  spawn(decide(QPointer<SetupWizardController>(this), tenant));
}

QCoro::Task<std::optional<SetupStepResponse>> SetupWizardController::pollSetupStep() const {
  return providers::askSetupStep();
}

QCoro::Task<bool> SetupWizardController::createFirstUser(QString username, QString password) const {
  return providers::createFirstUser(std::move(username), std::move(password));
}

// The mode and the remembered key are reset before the invalidation, so a record that arrives at
// once meets both in their new state.
void SetupWizardController::retry() {
  setMode(setup_mode::loading);
  // The record that arrives decides again, even when it did not change.
  decided_.reset();
  if (hooks_.invalidateTenantInfo) hooks_.invalidateTenantInfo();
}

QCoro::Task<> SetupWizardController::decide(QPointer<SetupWizardController> self, Tenant tenant) {
  if (!self || !self->shown()) co_return;
  // Completion is tested before the step, so a finished clinic whose record still carries a step
  // goes to the login.
  if (tenant.setupCompletedAt) {
    self->hooks_.goToLogin();
    co_return;
  }
  if (!tenant.setupStep) {
    auto starting = startSetup(self);
    co_await starting;
    co_return;
  }
  auto applying = applyStep(self, *tenant.setupStep);
  co_await applying;
}

QCoro::Task<> SetupWizardController::startSetup(QPointer<SetupWizardController> self) {
  auto starting = providers::startSetup();
  const providers::SetupStart started = co_await starting;
  if (!self || !self->shown()) co_return;
  // The service contradicts the record held here, which has no completion time, so the tenant is
  // fetched afresh.
  if (started.alreadyCompleted) {
    auto recovering = recover(self);
    co_await recovering;
    co_return;
  }
  // A start that succeeds but names no step gives nothing to apply and counts as an error.
  if (started.failed || !started.step) {
    self->setMode(setup_mode::error);
    co_return;
  }
  auto applying = applyStep(self, *started.step);
  co_await applying;
}

// The two exact start words select their mode without a question. For any other step the server is
// asked first, since the set-up may have finished after the record was fetched.
QCoro::Task<> SetupWizardController::applyStep(QPointer<SetupWizardController> self, QString step) {
  if (!self) co_return;
  if (step == setup_step::newTenantStart) {
    self->setMode(setup_mode::firstUser);
    co_return;
  }
  if (step == setup_step::vx5UpgradeStart) {
    self->setMode(setup_mode::vx5Upgrade);
    co_return;
  }
  auto asking = self->pollSetupStep();
  const std::optional<SetupStepResponse> answer = co_await asking;
  if (!self || !self->shown()) co_return;
  if (answer && answer->setupCompletedAt) {
    auto marking = self->hooks_.markSetupCompleted(answer->setupCompletedAt);
    co_await marking;
    if (self && self->shown()) self->hooks_.goToLogin();
    co_return;
  }
  // Reached with an unfinished answer or none, so the record's own step decides by its prefix:
  // "new_tenant" followed by any suffix other than "_start" still shows the first user's form.
  if (step.startsWith(setup_step::vx5Upgrade)) {
    self->setMode(setup_mode::vx5Upgrade);
  } else if (step.startsWith(setup_step::newTenant)) {
    self->setMode(setup_mode::firstUser);
  } else {
    reportUnknownStep(step);
    self->setMode(setup_mode::unknown);
  }
}

// Accepts a completed record or one of the two exact start steps. A failed fetch, a missing step
// or any other step ends in the already-completed message.
QCoro::Task<> SetupWizardController::recover(QPointer<SetupWizardController> self) {
  auto fetching = providers::refetchTenant();
  const std::optional<Tenant> fresh = co_await fetching;
  if (!self || !self->shown()) co_return;
  if (fresh) {
    if (fresh->setupCompletedAt) {
      // The held record still lacks the completion time, so it is dropped before the login opens.
      self->hooks_.invalidateTenantInfo();
      self->hooks_.goToLogin();
      co_return;
    }
    if (fresh->setupStep == setup_step::newTenantStart) {
      self->setMode(setup_mode::firstUser);
      co_return;
    }
    if (fresh->setupStep == setup_step::vx5UpgradeStart) {
      self->setMode(setup_mode::vx5Upgrade);
      co_return;
    }
  }
  self->setMode(setup_mode::alreadyCompleted);
}

void SetupWizardController::reportUnknownStep(const QString& step) {
  const QString text = strings::setupUnknownStepLog + step + QLatin1Char('\'');
  Logger::warn(text, {.type = LogType::both});
  LogEntry entry;
  entry.level = LogLevel::warn;
  entry.message = text;
  entry.type = LogType::both;
  entry.time = clock().now();
  spawn(sendCrashReport(std::move(entry)));
}

}  // namespace vx::views
