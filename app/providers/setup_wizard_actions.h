#pragma once

// The cloud service's side of a clinic's first-run set-up, as the set-up wizard asks it: where
// the set-up stands, its start, the clinic's first user, and the tenant record read again.
// Nothing here knows a widget.

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/setup_wizard.h"
#include "data_layer/models/tenant.h"

namespace vx::providers {

// Where the set-up stands (GET setup/step); none when it has not started or the question failed.
QCoro::Task<std::optional<SetupStepResponse>> askSetupStep();

// What the start of the set-up (POST setup/start) came to.
struct SetupStart {
  // The step the service began with; none when it named none or the start failed.
  std::optional<QString> step;
  bool failed = false;
  // The start failed because the set-up is done already.
  bool alreadyCompleted = false;
};
QCoro::Task<SetupStart> startSetup();

// Creates the clinic's first user (POST setup/create-first-user): whether the service made it.
// A failure is passed on.
QCoro::Task<bool> createFirstUser(QString username, QString password);

// The clinic's tenant record as the service holds it now; none when the request failed.
QCoro::Task<std::optional<Tenant>> refetchTenant();

}  // namespace vx::providers
