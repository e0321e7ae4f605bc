#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/models/tenant.h"
#include "state/state.h"

namespace vx::providers {

// The tenant record of the clinic stored on this machine: its e-mail, how far the first-run
// set-up has come and which agreement version it accepted. Kept for the whole run; a view that
// wants it fetched again invalidates it.
class TenantInfo : public state::AsyncNotifier<Tenant> {
public:
  // The stored clinic's record; without a stored clinic an empty record (no id), nothing sent.
  QCoro::Task<Tenant> build(state::Ref ref);

  // Tells the service that the clinic accepted the agreement, then publishes the held record with
  // the acceptance time (now, local) and version. Fails with NoTenantRecordError, sending nothing,
  // while no record is held (still loading or failed): the caller must not take it as accepted.
  // A refused request leaves the record as it was and passes its error on.
  QCoro::Task<> acceptEula();

  // Publishes the clinic's record with its set-up completion time. The record is fetched afresh
  // (the held one when that fails); one that has no completion time takes `completedAt`, or
  // without it the service's time from the set-up progress (none when that fails too). Without
  // any record the provider fetches again. Never fails because of a request.
  QCoro::Task<> markSetupCompleted(std::optional<Timestamp> completedAt = std::nullopt);
};

// What acceptEula throws when there is no tenant record to record the acceptance on.
class NoTenantRecordError : public data::CustomException {
public:
  NoTenantRecordError()
      : data::CustomException(QStringLiteral("The clinic's account is not loaded yet. Please try again."), {}) {}
};

inline const auto tenantInfoProvider = state::asyncProvider<TenantInfo>("tenantInfoProvider", state::Lifetime::kept);

}  // namespace vx::providers
