/*
 * Requests attachment lists and file contents, and builds the logo record for new content. Lists
 * use the record's JSON:API side, file contents the plain-JSON `get`.
 */
#include "data_layer/models/attachment.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

Attachment::Attachment() : JsonApiRecord(QStringLiteral("attachments")) {}

QCoro::Task<data::SearchResult<Attachment>> Attachment::fetchManyRequest(Json filters) {
  data::FetchManyQuery query;
  query.filters = std::move(filters);
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

QCoro::Task<QString> Attachment::retrieveFileContentRequest(QString attachmentId) {
  auto request = get(QStringLiteral("uploads/") + attachmentId, QStringLiteral("?base64"));
  Json reply = co_await request;
  if (!reply.is_object())
    throw JsonTypeError(std::string("type error: the file reply expected a map, got ") + json::kindName(reply));
  // A reply without "base64" yields an empty string, not an error.
  co_return json::optString(reply, "base64").value_or(QString());
}

Attachment Attachment::copyWith(std::optional<QString> content, std::optional<QString> newExtension,
                                std::optional<QString> newFilename) const {
  Attachment copy;
  copy.id = id;
  copy.createdAt = createdAt;
  copy.updatedAt = updatedAt;
  copy.description = description;
  // The flag is set, not copied: a copy of a "report cover page" also becomes a "clinic_logo".
  copy.flag = QStringLiteral("clinic_logo");
  // Unlike the extension and file name below, a null content does not fall back to the present
  // value.
  copy.base64 = std::move(content);
  copy.extension = newExtension ? std::move(newExtension) : extension;
  copy.filename = newFilename ? std::move(newFilename) : filename;
  return copy;
}

}  // namespace vx
