#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/attachment.h"
#include "data_layer/models/exam.h"
#include "utils/timestamp.h"

namespace vx {

// One e-mail the cloud service sent, or is to send, for the clinic (resource "email-queue").
// Read only, page by page, for the e-mail history.
class EmailQueue : public data::JsonApiRecord<EmailQueue> {
public:
  EmailQueue();

  std::optional<QString> machineId;
  std::optional<QString> trackingId;
  std::optional<QString> recipient;
  std::optional<QString> subject;
  std::optional<QString> sender;
  std::optional<QString> ccAddress;
  std::optional<QString> htmlContent;
  std::optional<QString> additionalComment;
  std::optional<QString> disposition;  // delivery outcome as the mail service reports it
  std::optional<bool> attachmentsSent;
  std::optional<Timestamp> sentAt;
  std::optional<Exam> exam;  // relation "exam"
  std::optional<Attachment> attachment;  // relation "attachment"

  static auto fields() {
    using data::field;
    using E = EmailQueue;
    return std::tuple_cat(
        data::baseFields<E>(),
        std::make_tuple(field<E>("machine_id", &E::machineId), field<E>("tracking_id", &E::trackingId),
                        field<E>("recipient", &E::recipient), field<E>("subject", &E::subject),
                        field<E>("sender", &E::sender), field<E>("cc_address", &E::ccAddress),
                        field<E>("html_content", &E::htmlContent),
                        field<E>("additional_comment", &E::additionalComment), field<E>("disposition", &E::disposition),
                        field<E>("attachments_sent", &E::attachmentsSent), field<E>("sent_at", &E::sentAt),
                        field<E>("exam", &E::exam), field<E>("attachment", &E::attachment)));
  }

  bool operator==(const EmailQueue&) const = default;

  // One page of 50 e-mails in the given order (such as "-sent_at").
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<EmailQueue>> fetchMany(qint64 page, QString sortBy) {
    data::requireCloudAccess<Access>();
    return fetchManyRequest(page, std::move(sortBy));
  }

private:
  QCoro::Task<data::SearchResult<EmailQueue>> fetchManyRequest(qint64 page, QString sortBy);
};

}  // namespace vx
