#pragma once

#include <QString>
#include <exception>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "utils/timestamp.h"
#include "data_layer/contracts/cloud_gate.h"

namespace vx {

// The server's progress of a clinic's first-run set-up.
struct SetupStepResponse {
  QString setupStepName;
  qint64 setupStepPercentage = 0;
  std::optional<Timestamp> setupCompletedAt;  // none while the set-up runs
  bool operator==(const SetupStepResponse&) const = default;
};

// The first-run set-up of a clinic on the cloud service. A new client for each call.
class SetupWizard : public data::ApiModel {
public:
  // GET setup/step; none when the set-up has not been started (no "setup_step_name").
  template <class Access = data::CloudAccess>
  QCoro::Task<std::optional<SetupStepResponse>> retrieveSetupStep() {
    data::requireCloudAccess<Access>();
    return retrieveSetupStepRequest();
  }
  // POST setup/start; the step the server began with ("new_tenant_start", "vx5_upgrade_start"),
  // none when the reply names none.
  template <class Access = data::CloudAccess>
  QCoro::Task<std::optional<QString>> startSetupWizardProcess() {
    data::requireCloudAccess<Access>();
    return startSetupWizardProcessRequest();
  }
  // POST setup/create-first-user; whether the reply holds "user".
  template <class Access = data::CloudAccess>
  QCoro::Task<bool> createFirstUser(QString username, QString password) {
    data::requireCloudAccess<Access>();
    return createFirstUserRequest(std::move(username), std::move(password));
  }

  // Whether the error says the set-up is already done: the body's "message" of an unprocessable
  // reply (false when that is not text), the text form of any other error.
  static bool isSetupAlreadyCompletedError(const std::exception& error);

private:
  QCoro::Task<std::optional<SetupStepResponse>> retrieveSetupStepRequest();
  QCoro::Task<std::optional<QString>> startSetupWizardProcessRequest();
  QCoro::Task<bool> createFirstUserRequest(QString username, QString password);
};

}  // namespace vx
