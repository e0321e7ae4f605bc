#pragma once

#include "data_layer/models/client_log.h"
#include "utils/sqlite/logger_hooks.h"

namespace vx {

// The logger's remote road over the cloud service: client-log records and crash reports.
class CloudRemoteLogSender final : public RemoteLogSender {
public:
  QCoro::Task<> sendEntry(LogEntry entry) override;
  QCoro::Task<> sendCrashReport(nlohmann::ordered_json body) override;

  // The record an entry becomes: its time, level text, message and stack.
  static ClientLog clientLogOf(const LogEntry& entry);
};

}  // namespace vx
