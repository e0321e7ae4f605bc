/*
 * Loads the clinic's tenant record and republishes it once the agreement is accepted or the set-up
 * is finished. Both changing methods fill in a copy of the record and publish it with setData,
 * after checking that the provider outlived their waits. acceptEula refuses to start without a
 * held record, whereas markSetupCompleted works through fallbacks.
 */
#include "providers/tenant_info_provider.h"

#include <utility>

#include "data_layer/models/authentication.h"
#include "data_layer/models/setup_wizard.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

namespace {
constexpr auto kAcceptedEulaVersion = "1.1";

// The record the provider holds: its data, or the value kept while it reloads; none while it
// loads the first time or after it failed.
const Tenant* heldRecord(const state::AsyncValue<Tenant>& value) {
  return value.hasError() ? nullptr : value.valueOrNull();
}
}  // namespace

QCoro::Task<Tenant> TenantInfo::build(state::Ref) {
  Tenant tenant;
  auto fetch = tenant.fetch();
  co_return co_await std::move(fetch);
}

QCoro::Task<> TenantInfo::acceptEula() {
  if (!heldRecord(state())) throw NoTenantRecordError();
  const state::Ref r = ref();
  Authentication authentication;
  auto request = authentication.acceptEula();
  co_await std::move(request);
  // The record is looked up again because it may have been reloaded or have failed during the
  // request; without one, nothing is published.
  if (!r.alive() || !heldRecord(state())) co_return;
  Tenant accepted = *heldRecord(state());
  accepted.eulaAcceptedAt = Timestamp::nowUtc().asLocal();
  accepted.eulaAcceptedVersion = QString::fromLatin1(kAcceptedEulaVersion);
  setData(std::move(accepted));
}

QCoro::Task<> TenantInfo::markSetupCompleted(std::optional<Timestamp> completedAt) {
  const state::Ref r = ref();
  std::optional<Tenant> record;
  try {
    Tenant blank;
    auto fetch = blank.fetch();
    record = co_await std::move(fetch);
  } catch (const std::exception&) {
    if (r.alive())
      if (const Tenant* held = heldRecord(state())) record = *held;
  }
  if (!r.alive()) co_return;
  if (!record) {
    r.invalidateSelf();
    co_return;
  }
  // A time already in the record wins: with 09:00 there and 09:05 passed in, 09:00 is published.
  if (!record->setupCompletedAt) {
    std::optional<Timestamp> completed = completedAt;
    if (!completed) {
      try {
        SetupWizard wizard;
        auto step = wizard.retrieveSetupStep();
        const std::optional<SetupStepResponse> answer = co_await std::move(step);
        // If the request throws or gives no answer, the time stays empty and the record is still
        // published.
        if (answer) completed = answer->setupCompletedAt;
      } catch (const std::exception&) {}
    }
    record->setupCompletedAt = completed;
  }
  if (r.alive()) setData(std::move(*record));
}

}  // namespace vx::providers
