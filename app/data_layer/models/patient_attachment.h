#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/patient.h"

namespace vx {

// A file of one patient (resource "patient-attachments"): a document attached to a visit (flag
// "attachment") or a photo taken during a visit (flag "patient image"). Content as Base64 text.
class PatientAttachment : public data::JsonApiRecord<PatientAttachment>, public data::HttpApi {
public:
  PatientAttachment();

  std::optional<QString> flag;  // "attachment" or "patient image"
  std::optional<QString> filename;
  std::optional<QString> extension;
  std::optional<QString> description;
  std::optional<QString> base64;
  std::optional<Patient> patient;  // relation "patient"

  static auto fields() {
    using data::field;
    using A = PatientAttachment;
    return std::tuple_cat(
        data::baseFields<A>(),
        std::make_tuple(field<A>("flag", &A::flag), field<A>("filename", &A::filename),
                        field<A>("extension", &A::extension), field<A>("description", &A::description),
                        field<A>("base64", &A::base64), field<A>("patient", &A::patient)));
  }

  bool operator==(const PatientAttachment&) const = default;

  // POST ...?with-base64: the reply carries the content.
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> create() {
    data::requireCloudAccess<Access>();
    return createRequest();
  }
  // The content is sent only with `extraParams` (callers pass "?with-base64" for photos, nothing
  // for documents, whose content is never sent again) and when there is content.
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> update(std::optional<QString> extraParams = std::nullopt) {
    data::requireCloudAccess<Access>();
    return updateRequest(std::move(extraParams));
  }
  // With `withContent` the reply carries the file (GET ...?with-base64).
  template <class Access = data::CloudAccess>
  QCoro::Task<PatientAttachment> fetchById(QString attachmentId, bool withContent) {
    data::requireCloudAccess<Access>();
    return fetchByIdRequest(std::move(attachmentId), withContent);
  }

  // Description, extension and file name as given (null included); the content as given, or
  // kept when null. Id, times, flag and patient are kept; the last editor is not.
  PatientAttachment copyWith(std::optional<QString> content, std::optional<QString> newDescription,
                             std::optional<QString> newExtension, std::optional<QString> newFilename) const;

  void cancelHttpRequests() { HttpApi::cancelHttpRequests(); }

private:
  QCoro::Task<Json> createRequest();
  QCoro::Task<Json> updateRequest(std::optional<QString> extraParams);
  QCoro::Task<PatientAttachment> fetchByIdRequest(QString attachmentId, bool withContent);
};

// A portrait photo of a patient (resource "patient-mugshots"); the newest is the current one.
class PatientMugshot : public data::JsonApiRecord<PatientMugshot> {
public:
  PatientMugshot();

  std::optional<QString> filename;
  std::optional<QString> extension;
  std::optional<QString> description;
  std::optional<QString> base64;
  std::optional<Patient> patient;  // relation "patient"

  static auto fields() {
    using data::field;
    using M = PatientMugshot;
    return std::tuple_cat(data::baseFields<M>(),
                          std::make_tuple(field<M>("filename", &M::filename), field<M>("extension", &M::extension),
                                          field<M>("description", &M::description), field<M>("base64", &M::base64),
                                          field<M>("patient", &M::patient)));
  }

  bool operator==(const PatientMugshot&) const = default;

  // POST ...?with-base64.
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> create() {
    data::requireCloudAccess<Access>();
    return createRequest();
  }
  // The newest photo with its content: page size 1, sort "-created_at", "with-base64".
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<PatientMugshot>> fetchMany(Json filters) {
    data::requireCloudAccess<Access>();
    return fetchManyRequest(std::move(filters));
  }

private:
  QCoro::Task<Json> createRequest();
  QCoro::Task<data::SearchResult<PatientMugshot>> fetchManyRequest(Json filters);
};

}  // namespace vx
