#include "data_layer/custom/cloud_remote_log_sender.h"

#include "data_layer/contracts/http_json_api.h"
#include "data_layer/models/email_report.h"
#include "utils/sqlite/logger.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

ClientLog CloudRemoteLogSender::clientLogOf(const LogEntry& entry) {
  ClientLog log;
  log.date = entry.time;
  log.level = toShortString(entry.level);
  log.description = entry.message;
  log.stack = entry.stack;
  return log;
}

QCoro::Task<> CloudRemoteLogSender::sendEntry(LogEntry entry) {
  data::HttpJsonApi api;
  api.nameSpace = QString::fromLatin1(ClientLog::resourceNamespace);
  Json attributes = clientLogOf(entry).createAttributes();
  // Sent without a request log line: logging the request would log again, without end.
  Json reply = co_await api.driverCreate(QString::fromLatin1(ClientLog::resourceType), attributes, std::nullopt,
                                         /*silent=*/true);
  Q_UNUSED(reply);
}

QCoro::Task<> CloudRemoteLogSender::sendCrashReport(nlohmann::ordered_json body) {
  CrashReportEmail client;
  co_await client.send(std::move(body));
}

}  // namespace vx
