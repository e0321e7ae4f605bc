/*
 * Wraps the setup wizard's service calls in free coroutines that keep no state between them.
 * Asking for the step and refetching the tenant turn a failure into an empty result, while
 * starting the setup records it in the returned struct.
 */
#include "providers/setup_wizard_actions.h"

#include <exception>
#include <utility>

#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<std::optional<SetupStepResponse>> askSetupStep() {
  std::optional<SetupStepResponse> answer;
  try {
    SetupWizard client;
    auto asking = client.retrieveSetupStep();
    answer = co_await asking;
  } catch (const std::exception&) {
    answer.reset();  // a failure counts as no answer
  }
  co_return answer;
}

QCoro::Task<SetupStart> startSetup() {
  SetupStart start;
  try {
    SetupWizard client;
    auto starting = client.startSetupWizardProcess();
    start.step = co_await starting;
  } catch (const std::exception& e) {
    start.step.reset();
    start.failed = true;
    // Tells the caller that setup was finished before, as opposed to some other failure.
    start.alreadyCompleted = SetupWizard::isSetupAlreadyCompletedError(e);
  }
  co_return start;
}

// Nothing is caught here, so a failed request reaches the caller as an exception.
QCoro::Task<bool> createFirstUser(QString username, QString password) {
  SetupWizard client;
  auto creating = client.createFirstUser(std::move(username), std::move(password));
  co_return co_await creating;
}

QCoro::Task<std::optional<Tenant>> refetchTenant() {
  std::optional<Tenant> fresh;
  try {
    Tenant tenant;
    auto fetching = tenant.fetch();
    fresh = co_await fetching;
  } catch (const std::exception&) {
    fresh.reset();
  }
  co_return fresh;
}

}  // namespace vx::providers
