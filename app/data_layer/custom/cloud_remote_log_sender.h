#pragma once

#include "utils/sqlite/logger_hooks.h"

namespace vx {

// The logger's remote road over the cloud service: client-log records and crash reports.
class CloudRemoteLogSender final : public RemoteLogSender {
public:
  QCoro::Task<> createClientLog(ClientLog log) override;
  QCoro::Task<> sendCrashReport(nlohmann::ordered_json body) override;
};

}  // namespace vx
