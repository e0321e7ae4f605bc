#include "data_layer/custom/cloud_remote_log_sender.h"

#include "data_layer/contracts/http_json_api.h"
#include "data_layer/models/client_log.h"
#include "data_layer/models/email_report.h"

namespace vx {

QCoro::Task<> CloudRemoteLogSender::createClientLog(ClientLog log) {
  data::HttpJsonApi api;
  api.nameSpace = QString::fromLatin1(ClientLog::resourceNamespace);
  Json attributes = log.createAttributes();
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
