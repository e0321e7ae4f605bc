#pragma once

// The standard record operations on top of JsonApiModel, for a record class R that derives from
// JsonApiRecord<R>, is default-constructible (its constructor passes resource type, relationship
// map and namespace) and declares `static auto fields()` (record_fields.h).
//
//   class Exam : public JsonApiRecord<Exam> {
//   public:
//     Exam() : JsonApiRecord("exams", {{"patient", {"patients", RelationKind::belongsTo, "patient_uuid"}}}) {}
//     std::optional<QString> method;
//     std::optional<Patient> patient;
//     static auto fields() { return std::tuple_cat(baseFields<Exam>(), std::make_tuple(
//         field<Exam>("method", &Exam::method), field<Exam>("patient", &Exam::patient))); }
//     bool operator==(const Exam&) const = default;
//   };

#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/cloud_gate.h"
#include "data_layer/contracts/json_api_model.h"
#include "data_layer/contracts/json_api_parameters.h"
#include "data_layer/contracts/record_fields.h"
#include "data_layer/contracts/search_result.h"

namespace vx::data {

// "id", "created_at", "updated_at", "deleted_at", "last_edited_by".
template <class R>
auto baseFields() {
  return std::make_tuple(field<R>("id", &JsonApiModel::id), field<R>("created_at", &JsonApiModel::createdAt),
                         field<R>("updated_at", &JsonApiModel::updatedAt),
                         field<R>("deleted_at", &JsonApiModel::deletedAt),
                         field<R>("last_edited_by", &JsonApiModel::lastEditedBy));
}

// What a list fetch asks for; what is not set is not part of the query.
struct FetchManyQuery {
  Json filters = Json::object();
  std::optional<qint64> page;
  std::optional<qint64> pageSize;
  std::optional<QString> sortBy;
  QStringList include;
  std::optional<QString> extra;
};

template <class R>
class JsonApiRecord : public JsonApiModel {
public:
  using JsonApiModel::JsonApiModel;

  static R fromJson(const Json& json) { return readFields<R>(json); }
  Json toJson() const { return writeFields(self()); }

  // The record's cloud operations, each built only behind the door (data_layer/cloud/cloud_access.h).
  // POST of the record's non-null fields; the record gets its id and time stamps.
  template <class Access = CloudAccess>
  QCoro::Task<Json> create(std::optional<QString> extraParams = std::nullopt) {
    requireCloudAccess<Access>();
    Json attributes = toJson();
    auto request = createModel(attributes, std::move(extraParams));
    co_return co_await request;
  }
  // PATCH of every field, nulls included.
  template <class Access = CloudAccess>
  QCoro::Task<Json> update(std::optional<QString> extraParams = std::nullopt) {
    requireCloudAccess<Access>();
    auto request = updateModel(toJson(), std::move(extraParams));
    co_return co_await request;
  }
  template <class Access = CloudAccess>
  QCoro::Task<Json> destroy() {
    requireCloudAccess<Access>();
    auto request = deleteModel();
    co_return co_await request;
  }

  template <class Access = CloudAccess>
  QCoro::Task<R> fetchById(QString recordId, QStringList include = {}) {
    requireCloudAccess<Access>();
    JsonApiParameters parameters;
    parameters.includableResources = includableResources;
    parameters.include = std::move(include);
    auto request = driverFetchById(_resourceModel, std::move(recordId), parameters);
    Json flat = co_await request;
    co_return fromJson(flat);
  }

  template <class Access = CloudAccess>
  QCoro::Task<SearchResult<R>> fetchMany(FetchManyQuery query = {}) {
    requireCloudAccess<Access>();
    JsonApiParameters parameters;
    parameters.filters = std::move(query.filters);
    parameters.includableResources = includableResources;
    parameters.page = query.page;
    parameters.pageSize = query.pageSize;
    parameters.sortBy = std::move(query.sortBy);
    parameters.include = std::move(query.include);
    parameters.extra = std::move(query.extra);
    auto request = driverFetchMany(_resourceModel, parameters);  // sorts parameters.include
    const Json queryJson = parameters.toJson();
    Json reply = co_await request;
    co_return pageFromReply(std::move(reply), queryJson);
  }

  bool operator==(const JsonApiRecord&) const = default;

protected:
  // The page of a list reply ({"items", "meta"}) with the query that asked for it; JsonTypeError
  // without page meta.
  static SearchResult<R> pageFromReply(Json reply, const Json& queryJson) {
    if (!reply.is_object()) throw JsonTypeError("type error: a list reply expected a map");
    Json meta = reply["meta"];
    if (!meta.is_object())
      throw JsonTypeError(std::string("type error: page meta expected a map, got ") + json::kindName(meta));
    meta["parameters"] = queryJson;
    SearchResult<R> result = SearchResult<R>::fromJson(meta);
    const Json& items = reply["items"];
    result.resources.reserve(qsizetype(items.size()));
    for (const Json& item : items) result.resources.push_back(fromJson(item));
    return result;
  }

private:
  const R& self() const { return static_cast<const R&>(*this); }
};

}  // namespace vx::data
