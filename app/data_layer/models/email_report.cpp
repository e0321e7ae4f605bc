/*
 * Builds and posts the two kinds of outgoing mail request, a crash report whose reply is dropped
 * and a patient report whose reply is reduced to a bool.
 */
#include "data_layer/models/email_report.h"

#include "utils/json.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

QCoro::Task<> CrashReportEmail::sendRequest(Json body) {
  Json reply = co_await post(QStringLiteral("crash-report"), std::move(body), /*silent=*/true);
  Q_UNUSED(reply);
}

Json EmailReport::body(const Message& m) {
  Json out = Json::object();
  out["mail_to"] = m.mailTo.toStdString();
  out["content"] = m.content.toStdString();
  out["type"] = m.type.toStdString();
  out["base64_report"] = m.base64Report.toStdString();
  out["update_patient_email"] = m.updatePatientEmail;
  out["patient_id"] = m.patientId.toStdString();
  // A copy address that is present but empty is still sent, whereas an empty attachment list is
  // treated like an absent one and its key is left out.
  if (m.mailCopy) out["mail_copy"] = m.mailCopy->toStdString();
  if (m.attachmentIds && !m.attachmentIds->isEmpty()) {
    Json ids = Json::array();
    for (const QString& id : *m.attachmentIds) ids.push_back(id.toStdString());
    out["attachment_ids"] = std::move(ids);
  }
  return out;
}

QCoro::Task<bool> EmailReport::sendRequest(Message message) {
  const Json reply = co_await post(QStringLiteral("send-email-report"), body(message));
  const auto sent = reply.is_object() ? reply.find("sent") : reply.end();
  // A missing "sent", the text "true" or the number 1 all give false. The object test comes first
  // so that the iterator is read only when it points into an object.
  co_return reply.is_object() && sent != reply.end() && sent->is_boolean() && sent->get<bool>();
}

}  // namespace vx
