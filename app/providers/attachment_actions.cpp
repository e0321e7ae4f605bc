/*
 * Fetches a stored file as base64 text and decodes it; base64 is plain ASCII, so the Latin-1
 * conversion loses nothing of valid content.
 */
#include "providers/attachment_actions.h"

#include <utility>

#include "data_layer/cloud/cloud_access.h"
#include "data_layer/models/attachment.h"

namespace vx::providers {

QCoro::Task<QByteArray> fetchAttachmentContent(QString attachmentId) {
  Attachment service;
  auto fetching = service.retrieveFileContent(std::move(attachmentId));
  const QString base64 = co_await std::move(fetching);
  co_return QByteArray::fromBase64(base64.toLatin1());
}

}  // namespace vx::providers
