#pragma once

// The request style of every record of the cloud service's JSON:API interface: builds the URL of
// a resource, wraps a record's attributes into the outgoing envelope, sends through the shared
// transport, maps the reply's status to a result or an exception, logs the user out on a lost
// session, and flattens the reply's envelope with its included resources into plain maps that the
// records' JSON readers understand.
//
// Records are plain values; a request keeps using the record it was started on, so the caller
// keeps the record alive until the request completes (co_await it).

#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_parameters.h"
#include "data_layer/contracts/relationship.h"
#include "data_layer/contracts/request_headers.h"
#include "utils/json.h"

namespace vx::data {

// The transport's types (data_layer/drivers): named here, defined only where requests are sent.
class HttpCancelToken;
struct HttpTransportResponse;

// The path after the resource type of an update: a record id, optionally followed by
// "/vx-actions/" and an action name. Both are percent-encoded as path segments (so neither may
// be "", "." or "..").
struct RecordPath {
  QString id;
  QString action;
  RecordPath(QString recordId) : id(std::move(recordId)) {}  // NOLINT: an id is a path
  RecordPath(const char* recordId) : id(QString::fromUtf8(recordId)) {}  // NOLINT
  RecordPath(QString recordId, QString actionName) : id(std::move(recordId)), action(std::move(actionName)) {}
  QString encoded() const;
};

class HttpJsonApi {
public:
  static constexpr std::chrono::milliseconds kTimeout{30000};

  HttpJsonApi() = default;
  // A copy is a new record instance: it shares nothing, not even the cancellation token.
  HttpJsonApi(const HttpJsonApi& other) : nameSpace(other.nameSpace), includableResources(other.includableResources) {}
  HttpJsonApi& operator=(const HttpJsonApi& other) {
    nameSpace = other.nameSpace;
    includableResources = other.includableResources;
    return *this;
  }
  HttpJsonApi(HttpJsonApi&&) noexcept = default;
  HttpJsonApi& operator=(HttpJsonApi&&) noexcept = default;
  virtual ~HttpJsonApi() = default;
  // Configuration only; it is the same for every record of a class.
  bool operator==(const HttpJsonApi&) const { return true; }

  QString nameSpace = QStringLiteral("api/v1");
  RelationshipMap includableResources;

  // GET <namespace>/<type> with the parameters' query text; {"items": [...], "meta": <page>}.
  // The query text is built (and `parameters.include` sorted) before the call first suspends;
  // `parameters` is not used after that.
  QCoro::Task<Json> driverFetchMany(QString type, JsonApiParameters& parameters);
  // GET <namespace>/<type>/<id> with the parameters' query text; the flattened record.
  QCoro::Task<Json> driverFetchById(QString type, QString id, JsonApiParameters& parameters);
  // POST <namespace>/<type><extraParams>. `attributes` is changed in place as the envelope is
  // built ("id" and every relation key leave it).
  QCoro::Task<Json> driverCreate(QString type, Json& attributes, std::optional<QString> extraParams = std::nullopt,
                                 bool silent = false);
  // PATCH (or `method`) <namespace>/<type>/<id>[/vx-actions/<action>]<extraParams>.
  QCoro::Task<Json> driverUpdate(QString type, RecordPath path, Json& attributes,
                                 std::optional<QString> extraParams = std::nullopt,
                                 QString method = QStringLiteral("PATCH"));
  // DELETE <namespace>/<type>/<id>; {} for a 204 reply.
  QCoro::Task<Json> driverDelete(QString type, QString id);

  // The request headers. Reads the tenant slug, tenant token and user bearer token from the
  // per-machine store; an absent value is written as "null". TenantSlugException for a stored
  // slug that is not a valid slug.
  virtual HttpHeaders buildJsonApiHeaders() const;

  // Aborts every pending request of this record and makes every later one fail at once.
  void cancelHttpRequests();
  std::shared_ptr<HttpCancelToken> cancelToken();

  // One request: headers, log line, transport, error mapping, status mapping.
  QCoro::Task<Json> _jsonApiRequest(QString method, QUrl url, std::optional<Json> body, bool includeMetadata = false,
                                    bool silent = false);

  // The envelope {"data": {"type", "id"?, "attributes", "relationships"?}}.
  static Json _wrapResponseData(const QString& type, Json& attributes, const RelationshipMap& relations);
  // The flattened reply; nullopt for a single "data" object without "attributes".
  static std::optional<Json> _unWrapResponseData(Json document, const RelationshipMap& relations,
                                                 bool includeMetadata = false);

  // The base URL, the namespace, "/", the resource type.
  QString resourceUrl(const QString& type) const;

private:
  std::shared_ptr<HttpCancelToken> token_;
};

// The status mapping of a JSON:API reply (may log the user out and then throw
// SessionEndedException).
QCoro::Task<Json> inspectJsonApiResponse(HttpTransportResponse response, RelationshipMap relations,
                                         bool includeMetadata);

// A record id or action name as one path segment, percent-encoded. ModelIdentifierException
// (before anything is sent) for "", "." and "..", which would not stay a segment of their own.
QString percentEncodePathSegment(const QString& segment);

// JsonTypeError unless `reply` is a flattened record with a non-empty text "id": what a create or
// a fetch by id must get back.
void requireRecordWithId(const Json& reply);

}  // namespace vx::data
