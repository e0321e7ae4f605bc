#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "data_layer/contracts/cloud_gate.h"

namespace vx {

// Posts a crash report (text keys and values) to "crash-report", without a request log line.
class CrashReportEmail : public data::ApiModel {
public:
  template <class Access = data::CloudAccess>
  QCoro::Task<> send(Json body) {
    data::requireCloudAccess<Access>();
    return sendRequest(std::move(body));
  }

private:
  QCoro::Task<> sendRequest(Json body);
};

// Sends a patient report by e-mail through the cloud service.
class EmailReport : public data::ApiModel {
public:
  struct Message {
    QString mailTo;
    QString content;
    QString type;  // "report", "compare" or "reference"
    QString base64Report;  // the PDF bytes as base64 text
    bool updatePatientEmail = false;
    QString patientId;
    std::optional<QString> mailCopy;
    std::optional<QStringList> attachmentIds;
  };
  // The request body: the six fixed keys, then "mail_copy" and "attachment_ids" when given.
  static Json body(const Message& message);
  // True only when the reply says "sent": true (the JSON boolean).
  template <class Access = data::CloudAccess>
  QCoro::Task<bool> send(Message message) {
    data::requireCloudAccess<Access>();
    return sendRequest(std::move(message));
  }
  Json toJson() const { return Json::object(); }

private:
  QCoro::Task<bool> sendRequest(Message message);
};

}  // namespace vx
