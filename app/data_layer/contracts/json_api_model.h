#pragma once

// The base of every record that lives as a resource of the cloud service's JSON:API interface.
// A record class fixes its resource type, its relationship map and (for reference data shared by
// all tenants) its namespace in its constructor; the base gives it the generic create, update and
// delete on top of the JSON:API request style and keeps the identity and time stamps the server
// assigns.

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "data_layer/contracts/http_json_api.h"
#include "utils/json.h"
#include "utils/timestamp.h"

namespace vx::data {

struct JsonApiModelOptions {
  QString nameSpace;  // empty: "api/v1"
  std::optional<QString> id;
  std::optional<Timestamp> createdAt, updatedAt, deletedAt;
  std::optional<QString> lastEditedBy;
};

// The options of a record that lives under another namespace, e.g. "api/landlord".
inline JsonApiModelOptions inNamespace(QString nameSpace) {
  JsonApiModelOptions options;
  options.nameSpace = std::move(nameSpace);
  return options;
}

class JsonApiModel : public HttpJsonApi {
public:
  JsonApiModel(QString resourceType, RelationshipMap relations = {}, JsonApiModelOptions options = {});

  std::optional<QString> id;
  std::optional<Timestamp> createdAt;
  std::optional<Timestamp> updatedAt;
  std::optional<Timestamp> deletedAt;
  std::optional<QString> lastEditedBy;

  const QString& resourceModel() const { return _resourceModel; }

  // Removes the null entries of `attributes` (in place, before anything is sent), POSTs it, and
  // takes "id", "created_at" and "updated_at" from the reply. A reply that holds no record with an
  // id is a JsonTypeError (the record keeps no id), unless isAnswerWithoutRecord says it is one.
  // The record must outlive the call.
  QCoro::Task<Json> createModel(Json& attributes, std::optional<QString> extraParams = std::nullopt,
                                bool silent = false);
  // PATCHes every attribute, nulls included; takes "updated_at" from the reply.
  // ModelIdentifierException without an id (nothing is sent).
  QCoro::Task<Json> updateModel(Json attributes, std::optional<QString> extraParams = std::nullopt);
  // ModelIdentifierException without an id.
  QCoro::Task<Json> deleteModel();

  static void validateIdentifier(const std::optional<QString>& identifier);
  // Null stays absent; a text is parsed as ISO 8601 (JsonFormatError otherwise); anything else is
  // a JsonTypeError.
  static std::optional<Timestamp> parseDate(const Json& value);

  bool operator==(const JsonApiModel&) const = default;

protected:
  // A reply to a create that stores nothing and is no failure either (the patient's duplicate
  // check); none by default.
  virtual bool isAnswerWithoutRecord(const Json& reply) const {
    (void)reply;
    return false;
  }

  QString _resourceModel;
};

// A JSON:API record that also downloads files through the plain-JSON style, with its own
// cancellation token for those requests.
class JsonApiModelWithHttpApi : public JsonApiModel, public HttpApi {
public:
  JsonApiModelWithHttpApi(QString resourceType, RelationshipMap relations = {})
      : JsonApiModel(std::move(resourceType), std::move(relations)) {}
  // The plain-JSON requests of this record are the ones it cancels.
  void cancelHttpRequests() { HttpApi::cancelHttpRequests(); }
  bool operator==(const JsonApiModelWithHttpApi&) const = default;
};

}  // namespace vx::data
