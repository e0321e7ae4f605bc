/*
 * Sends and fetches patient files and portrait photos, settling for each request whether the
 * Base64 content travels with it. Calls arrive from the header's templates after the cloud access
 * check. Both record types share one relation to the patient and one query text for creating.
 */
#include "data_layer/models/patient_attachment.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {
namespace {

data::RelationshipMap patientRelation() {
  return {
      {QStringLiteral("patient"),
       data::Relation{QStringLiteral("patients"), data::RelationKind::belongsTo, QStringLiteral("patient_uuid"), {}}}};
}

const QString kWithBase64 = QStringLiteral("?with-base64");

}  // namespace

PatientAttachment::PatientAttachment() : JsonApiRecord(QStringLiteral("patient-attachments"), patientRelation()) {}

QCoro::Task<Json> PatientAttachment::createRequest() {
  auto request = JsonApiRecord::create(kWithBase64);
  co_return co_await request;
}

QCoro::Task<Json> PatientAttachment::updateRequest(std::optional<QString> extraParams) {
  Json attributes = toJson();
  // The key is removed rather than sent as null, so the PATCH says nothing about the content. This
  // test has to come before extraParams is moved.
  if (!extraParams || !base64) attributes.erase("base64");
  auto request = updateModel(std::move(attributes), std::move(extraParams));
  co_return co_await request;
}

QCoro::Task<PatientAttachment> PatientAttachment::fetchByIdRequest(QString attachmentId, bool withContent) {
  data::JsonApiParameters parameters;
  parameters.includableResources = includableResources;
  // No question mark here, unlike kWithBase64: this is set as a parameter, not passed as a ready
  // query text.
  if (withContent) parameters.extra = QStringLiteral("with-base64");
  auto request = driverFetchById(_resourceModel, std::move(attachmentId), parameters);
  Json flat = co_await request;
  co_return fromJson(flat);
}

PatientAttachment PatientAttachment::copyWith(std::optional<QString> content, std::optional<QString> newDescription,
                                              std::optional<QString> newExtension,
                                              std::optional<QString> newFilename) const {
  PatientAttachment copy = *this;
  copy.lastEditedBy.reset();
  // Null means "keep" for the content alone; the three assignments below take null as a value and
  // clear the field.
  if (content) copy.base64 = std::move(content);
  copy.description = std::move(newDescription);
  copy.extension = std::move(newExtension);
  copy.filename = std::move(newFilename);
  return copy;
}

PatientMugshot::PatientMugshot() : JsonApiRecord(QStringLiteral("patient-mugshots"), patientRelation()) {}

QCoro::Task<Json> PatientMugshot::createRequest() {
  auto request = JsonApiRecord::create(kWithBase64);
  co_return co_await request;
}

QCoro::Task<data::SearchResult<PatientMugshot>> PatientMugshot::fetchManyRequest(Json filters) {
  data::FetchManyQuery query;
  query.filters = std::move(filters);
  // One row in descending creation order is the newest photo, so the content of older ones is not
  // requested.
  query.pageSize = 1;
  query.sortBy = QStringLiteral("-created_at");
  query.extra = QStringLiteral("with-base64");
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

}  // namespace vx
