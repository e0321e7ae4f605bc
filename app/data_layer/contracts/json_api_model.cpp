#include "data_layer/contracts/json_api_model.h"

#include "data_layer/exceptions/model_exception.h"

namespace vx::data {

JsonApiModel::JsonApiModel(QString resourceType, RelationshipMap relations, JsonApiModelOptions options)
    : id(std::move(options.id)),
      createdAt(options.createdAt),
      updatedAt(options.updatedAt),
      deletedAt(options.deletedAt),
      lastEditedBy(std::move(options.lastEditedBy)),
      _resourceModel(std::move(resourceType)) {
  if (!options.nameSpace.isEmpty()) nameSpace = options.nameSpace;
  if (!relations.empty()) includableResources = std::move(relations);
}

void JsonApiModel::validateIdentifier(const std::optional<QString>& identifier) {
  if (!identifier) throw ModelIdentifierException();
}

std::optional<Timestamp> JsonApiModel::parseDate(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string())
    throw JsonTypeError(std::string("type error: a date expected String, got ") + json::kindName(value));
  return Timestamp::parse(std::string_view(value.get_ref<const std::string&>()));
}

QCoro::Task<Json> JsonApiModel::createModel(Json& attributes, std::optional<QString> extraParams, bool silent) {
  if (attributes.is_object())
    for (auto it = attributes.begin(); it != attributes.end();) {
      if (it->is_null()) it = attributes.erase(it);
      else ++it;
    }
  auto request = driverCreate(_resourceModel, attributes, std::move(extraParams), silent);
  Json reply = co_await request;
  // A reply without the stored record ({"data": null}, a record without id) must not pass for a
  // saved record.
  if (!isAnswerWithoutRecord(reply)) requireRecordWithId(reply);
  const Json* replyId = json::member(reply, "id");
  std::optional<QString> newId = replyId ? json::asString(*replyId, "id") : std::nullopt;
  std::optional<Timestamp> created = parseDate(reply.value("created_at", Json(nullptr)));
  std::optional<Timestamp> updated = parseDate(reply.value("updated_at", Json(nullptr)));
  id = std::move(newId);
  createdAt = created;
  updatedAt = updated;
  co_return reply;
}

QCoro::Task<Json> JsonApiModel::updateModel(Json attributes, std::optional<QString> extraParams) {
  validateIdentifier(id);
  auto request = driverUpdate(_resourceModel, RecordPath(*id), attributes, std::move(extraParams));
  Json reply = co_await request;
  updatedAt = parseDate(reply.value("updated_at", Json(nullptr)));
  co_return reply;
}

QCoro::Task<Json> JsonApiModel::deleteModel() {
  validateIdentifier(id);
  auto request = driverDelete(_resourceModel, *id);
  co_return co_await request;
}

}  // namespace vx::data
