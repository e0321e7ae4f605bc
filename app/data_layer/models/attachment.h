#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "data_layer/contracts/json_api_record.h"

namespace vx {

// A file of the clinic (resource "attachments"), told apart by its flag: "clinic_logo",
// "report cover page" or "library_item_attachment". The content travels as Base64 text.
class Attachment : public data::JsonApiRecord<Attachment>, public data::HttpApi {
public:
  Attachment();

  std::optional<QString> flag;
  std::optional<QString> filename;
  std::optional<QString> extension;
  std::optional<QString> description;
  std::optional<QString> base64;

  static auto fields() {
    using data::field;
    using A = Attachment;
    return std::tuple_cat(data::baseFields<A>(),
                          std::make_tuple(field<A>("flag", &A::flag), field<A>("filename", &A::filename),
                                          field<A>("extension", &A::extension),
                                          field<A>("description", &A::description), field<A>("base64", &A::base64)));
  }

  bool operator==(const Attachment&) const = default;

  // The list of the given filters only (callers filter by "flag").
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<Attachment>> fetchMany(Json filters) {
    data::requireCloudAccess<Access>();
    return fetchManyRequest(std::move(filters));
  }
  // The file content (Base64) of an attachment: GET uploads/<id>?base64 as plain JSON.
  template <class Access = data::CloudAccess>
  QCoro::Task<QString> retrieveFileContent(QString attachmentId) {
    data::requireCloudAccess<Access>();
    return retrieveFileContentRequest(std::move(attachmentId));
  }

  // The clinic logo holding new content (null clears it); extension and file name are kept when
  // null. Id, times of creation and update and the description are kept; the deletion time and
  // last editor are not.
  Attachment copyWith(std::optional<QString> content, std::optional<QString> newExtension,
                      std::optional<QString> newFilename) const;

  // The plain-JSON requests of this record are the ones it cancels.
  void cancelHttpRequests() { HttpApi::cancelHttpRequests(); }

private:
  QCoro::Task<data::SearchResult<Attachment>> fetchManyRequest(Json filters);
  QCoro::Task<QString> retrieveFileContentRequest(QString attachmentId);
};

}  // namespace vx
