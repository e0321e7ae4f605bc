/*
 * Talks to the cloud service in the JSON:API style: records go out wrapped in a data envelope and
 * come back flattened, with id, attributes and related objects side by side in one map. The driver
 * methods wrap the attributes and build the address, `_jsonApiRequest` sends and sorts out
 * connection failures, and `inspectJsonApiResponse` maps the status and unwraps the body. The
 * relation map decides in both directions which members are relations rather than attributes. A
 * 401 or 403 may also log the user out before its exception reaches the caller.
 */
#include "data_layer/contracts/http_json_api.h"

#include "data_layer/contracts/http_api.h"
#include "data_layer/drivers/http_cancel_token.h"
#include "data_layer/drivers/http_transport.h"
#include "data_layer/drivers/server_log.h"
#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/exceptions/model_exception.h"
#include "data_layer/exceptions/network_exception.h"
#include "utils/app_globals.h"
#include "utils/service_config.h"

namespace vx::data {
namespace {

// A request that saves a record: an answer lost after it went out leaves unknown whether it was
// stored.
bool isSave(const QString& method) {
  // The comparison is case-sensitive, so methods must be passed in upper case. DELETE does not
  // count as a save.
  return method == QStringLiteral("POST") || method == QStringLiteral("PATCH") || method == QStringLiteral("PUT");
}

// Copies instead of moving, because one included object can belong to several list items. An
// attribute named "id" overwrites the resource's own id; type and relationships are left out.
Json flattenResource(const Json& object) {
  Json flat = Json::object();
  if (const Json* id = json::member(object, "id")) flat["id"] = *id;
  else flat["id"] = nullptr;
  if (const Json* attrs = json::member(object, "attributes"); attrs && attrs->is_object())
    for (const auto& [k, v] : attrs->items()) flat[k] = v;
  return flat;
}

// Moves the attributes out of `object`.
Json flattenResourceMoving(Json& object) {
  Json flat = Json::object();
  auto id = object.find("id");
  flat["id"] = id != object.end() ? std::move(*id) : Json(nullptr);
  auto attrs = object.find("attributes");
  if (attrs != object.end() && attrs->is_object()) {
    auto& src = attrs->get_ref<Json::object_t&>();
    auto& dst = flat.get_ref<Json::object_t&>();
    dst.reserve(src.size() + 1);
    for (auto& [k, v] : src) {
      // emplace_back does not look for an existing key, so "id", which is already in the map, has
      // to be assigned instead; otherwise it would appear twice.
      if (k == "id") flat["id"] = std::move(v);
      else dst.emplace_back(k, std::move(v));
    }
  }
  return flat;
}

void logSkipped(std::string_view type) {
  serverLog(ServerLogLevel::debug, QStringLiteral("http_json_api:: included resource of type ") +
                                       json::toQString(type) +
                                       QStringLiteral(" matches no relation of the record; skipped"));
}

// The view points into `object`, so it is valid only while that object lives unchanged. Anything
// without a text type gives an empty view.
std::string_view typeOf(const Json& object) {
  if (!object.is_object()) return {};
  auto it = object.find("type");
  if (it == object.end() || !it->is_string()) return {};
  return it->get_ref<const std::string&>();
}

// A to-one relation keeps the first object and drops the rest, or becomes null for an empty list;
// other kinds keep the whole list. An attribute with the same name as the relation is overwritten.
void attach(Json& flat, const QString& name, const Relation& relation, Json list) {
  const std::string key = name.toStdString();
  if (relation.kind == RelationKind::belongsTo || relation.kind == RelationKind::hasOne)
    flat[key] = list.empty() ? Json(nullptr) : std::move(list.front());
  else flat[key] = std::move(list);
}

// The key must exist, since a const lookup with [] cannot create it; _unWrapResponseData checks
// for it before taking either path that leads here.
const Json& includedList(const Json& document) {
  const Json& included = document["included"];
  if (!included.is_array())
    throw JsonTypeError(std::string("type error: 'included' expected a list, got ") + json::kindName(included));
  return included;
}

// A single record: every included object is attached under the relation its type names.
void parseRelatedResources(Json& flat, const Json& document, const RelationshipMap& relations) {
  // Objects are gathered per relation before attaching, so included types A, B, A give one list of
  // two and one of one. The relation is found by type alone, and a relation with no included
  // object gets no key in the record.
  std::vector<std::pair<const RelationshipMap::Entry*, Json>> groups;
  for (const Json& object : includedList(document)) {
    const std::string_view type = typeOf(object);
    const RelationshipMap::Entry* entry = relations.findByResource(type);
    if (!entry) {
      logSkipped(type);
      continue;
    }
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& p) { return p.first == entry; });
    if (g == groups.end()) {
      groups.emplace_back(entry, Json::array());
      // The insertion can move the vector's storage, so the iterator is taken anew.
      g = groups.end() - 1;
    }
    g->second.push_back(flattenResource(object));
  }
  for (auto& [entry, list] : groups) attach(flat, entry->first, entry->second, std::move(list));
}

// A list item: the included objects its relationships point at.
void parseFetchManyRelatedResources(Json& flat, const Json& item, const Json& document,
                                    const RelationshipMap& relations) {
  // The item has already given up its id and attributes to `flat`, but its relationships are still
  // in place. For each identifier the whole included list is searched for the same type and id,
  // and what is found is attached under the relation its type names, not under the relationship's
  // own name.
  auto rels = item.find("relationships");
  if (rels == item.end() || !rels->is_object()) return;
  const Json& included = includedList(document);
  for (const auto& [relName, relObject] : rels->items()) {
    if (!relObject.is_object()) continue;
    auto data = relObject.find("data");
    if (data == relObject.end() || data->is_null()) continue;
    // Goes through the other members as well as `data`; one without type and id, such as an object
    // of links, yields nothing.
    for (const auto& [member, value] : relObject.items()) {
      std::vector<const Json*> ids;
      if (value.is_object()) ids.push_back(&value);
      else if (value.is_array())
        for (const Json& e : value) ids.push_back(&e);
      else continue;
      std::vector<std::pair<const RelationshipMap::Entry*, Json>> collected;
      for (const Json* identifier : ids) {
        if (!identifier->is_object()) continue;
        auto idType = identifier->find("type");
        auto idId = identifier->find("id");
        if (idType == identifier->end() || idId == identifier->end()) continue;
        for (const Json& object : included) {
          if (!object.is_object()) continue;
          auto t = object.find("type");
          auto i = object.find("id");
          // JSON values are compared, so the id "5" as text does not match the number 5.
          if (t == object.end() || i == object.end() || *t != *idType || *i != *idId) continue;
          const RelationshipMap::Entry* entry = relations.findByResource(typeOf(object));
          if (!entry) {
            logSkipped(typeOf(object));
            continue;
          }
          auto g = std::find_if(collected.begin(), collected.end(), [&](const auto& p) { return p.first == entry; });
          if (g == collected.end()) {
            collected.emplace_back(entry, Json::array());
            g = collected.end() - 1;
          }
          g->second.push_back(flattenResource(object));
        }
      }
      // When nothing matched, `collected` is empty and the record gets no key for the relation.
      for (auto& [entry, list] : collected) attach(flat, entry->first, entry->second, std::move(list));
    }
  }
}

// Recognises two forms of reply: the message "Unauthenticated." or the title "Unauthorized" on the
// first error. Both texts must match exactly, and later errors in the list are not looked at.
bool isLostSession(const Json& body) {
  if (const Json* m = json::member(body, "message"); m && m->is_string() && m->get<std::string>() == "Unauthenticated.")
    return true;
  if (const Json* errors = json::member(body, "errors"); errors && errors->is_array() && !errors->empty()) {
    const Json& first = errors->front();
    if (first.is_object()) {
      auto t = first.find("title");
      if (t != first.end() && t->is_string() && t->get<std::string>() == "Unauthorized") return true;
    }
  }
  return false;
}

}  // namespace

QString percentEncodePathSegment(const QString& segment) {
  // Percent-encoding leaves these as they are, and the path then loses its place: ".." names the
  // parent (a fetch of ".." would fetch the namespace, a delete of ".." delete it), "." and ""
  // the collection itself.
  if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
    throw ModelIdentifierException();
  // A slash inside an id is encoded too, so "a/b" becomes "a%2Fb" and stays one segment. The
  // result is pure ASCII, so the Latin-1 conversion loses nothing.
  return QString::fromLatin1(QUrl::toPercentEncoding(segment));
}

// Id "7" with action "archive" gives "7/vx-actions/archive". An empty action is left out, while an
// empty id throws.
QString RecordPath::encoded() const {
  QString out = percentEncodePathSegment(id);
  if (!action.isEmpty()) out += QStringLiteral("/vx-actions/") + percentEncodePathSegment(action);
  return out;
}

// Made on first use and kept, so `cancelHttpRequests` acts on the same token that the running
// requests were given.
HttpCancelTokenPtr HttpJsonApi::cancelToken() {
  if (!token_) token_ = std::make_shared<HttpCancelToken>();
  return token_;
}

void HttpJsonApi::cancelHttpRequests() { cancelToken()->cancel(); }

// No slash is put between the base and `nameSpace`, so one of them has to supply it; `type` is
// used as it stands, without encoding.
QString HttpJsonApi::resourceUrl(const QString& type) const {
  return config::serviceBaseUrlText() + nameSpace + QLatin1Char('/') + type;
}

HttpHeaders HttpJsonApi::buildJsonApiHeaders() const { return buildRequestHeaders(RequestHeaderKind::jsonApi); }

// Builds the envelope of a request and strips `attributes` as it goes: the id and each member
// named by a relation are removed from the caller's object. With {"id": "7", "name": "x", "owner":
// {"id": "3"}} and a belongsTo relation `owner`, the result has id "7", attributes {"name": "x"}
// and a relationship `owner` pointing at "3".
Json HttpJsonApi::_wrapResponseData(const QString& type, Json& attributes, const RelationshipMap& relations) {
  if (!attributes.is_object())
    throw JsonTypeError(std::string("type error: attributes expected a map, got ") + json::kindName(attributes));
  Json data = Json::object();
  data["type"] = type.toStdString();
  if (auto id = attributes.find("id"); id != attributes.end()) {
    // A null id is left out rather than sent as null.
    if (!id->is_null()) data["id"] = *id;
    attributes.erase(id);
  }
  Json relationships;
  for (const auto& [name, relation] : relations) {
    const std::string key = name.toStdString();
    auto value = attributes.find(key);
    if (value == attributes.end()) continue;
    // Only belongsTo relations are sent. A null value sends nothing, so it does not clear the
    // link; the special id "remove" asks for that by sending null data.
    if (relation.kind == RelationKind::belongsTo && !value->is_null()) {
      if (!value->is_object())
        throw JsonTypeError("type error: relation '" + key + "' expected a map, got " + json::kindName(*value));
      const std::optional<QString> relatedId = json::optString(*value, "id");
      if (!relationships.is_object()) relationships = Json::object();
      if (relatedId && *relatedId == QLatin1String("remove")) relationships[key] = Json{{"data", nullptr}};
      else
        relationships[key] = Json{{"data", {{"type", relation.resource.toStdString()}, {"id", json::from(relatedId)}}}};
    }
    // Runs for every kind of relation, so nested records do not go out as attributes.
    attributes.erase(key);
  }
  data["attributes"] = attributes;
  // Still null when no belongsTo value was written, in which case the member is missing instead of
  // empty.
  if (relationships.is_object()) data["relationships"] = std::move(relationships);
  return Json{{"data", std::move(data)}};
}

// Gives one of four shapes: the document itself when it holds no data, nothing when a single
// record lacks attributes, a flat record for a data object, and an object with `items` and `meta`
// for a data list.
std::optional<Json> HttpJsonApi::_unWrapResponseData(Json document, const RelationshipMap& relations,
                                                     bool includeMetadata) {
  if (!document.is_object()) return document;
  auto dataIt = document.find("data");
  if (dataIt == document.end() || dataIt->is_null()) return document;
  const bool hasIncluded = document.contains("included");
  if (dataIt->is_object()) {
    if (!dataIt->contains("attributes")) return std::nullopt;
    Json flat = flattenResourceMoving(*dataIt);
    if (hasIncluded) parseRelatedResources(flat, document, relations);
    return flat;
  }
  if (!dataIt->is_array())
    throw JsonTypeError(std::string("type error: 'data' expected a map or list, got ") + json::kindName(*dataIt));
  Json items = Json::array();
  items.get_ref<Json::array_t&>().reserve(dataIt->size());
  for (Json& item : *dataIt) {
    if (!item.is_object())
      throw JsonTypeError(std::string("type error: a list item expected a map, got ") + json::kindName(item));
    Json flat = flattenResourceMoving(item);
    if (hasIncluded) parseFetchManyRelatedResources(flat, item, document, relations);
    items.push_back(std::move(flat));
  }
  // Stays an empty object when metadata is not wanted or the reply has none; a meta without `page`
  // gives null.
  Json meta = Json::object();
  if (includeMetadata) {
    if (auto m = document.find("meta"); m != document.end()) {
      if (!m->is_object())
        throw JsonTypeError(std::string("type error: 'meta' expected a map, got ") + json::kindName(*m));
      auto page = m->find("page");
      meta = page != m->end() ? std::move(*page) : Json(nullptr);
    }
  }
  Json out = Json::object();
  out["items"] = std::move(items);
  out["meta"] = std::move(meta);
  return out;
}

// Takes its parameters by value so that they outlive the wait for a log-out. A HEAD reply is
// answered with its headers before the status is looked at, so even an error status does not throw
// there.
QCoro::Task<Json> inspectJsonApiResponse(HttpTransportResponse r, RelationshipMap relations, bool includeMetadata) {
  if (r.method == QLatin1String("HEAD")) {
    Json headers = Json::object();
    for (const auto& [k, v] : r.headers) headers[k.toStdString()] = v.toStdString();
    co_return headers;
  }
  switch (r.statusCode) {
    case 200:
    case 201: {
      std::optional<Json> flat = HttpJsonApi::_unWrapResponseData(json::parse(r.body), relations, includeMetadata);
      // The null marks a single record without attributes; the driver methods that expect a record
      // turn it into an error.
      co_return flat ? std::move(*flat) : Json(nullptr);
    }
    case 204: co_return Json::object();
    case 400:
      serverLog(ServerLogLevel::debug, QStringLiteral("http_json_api::response 400: ") + r.bodyText(), true);
      throw BadRequestException(r.bodyText());
    case 401: {
      serverLog(ServerLogLevel::debug, QStringLiteral("http_json_api::response 401: ") + r.bodyText());
      Json body = decodeErrorBody(r);
      SessionLogout* logout = sessionLogout();
      // A 401 ends the session only when the body says it is lost and a log-out is possible;
      // otherwise the caller has to deal with it.
      if (isLostSession(body) && logout && logout->canLogOut()) {
        auto done = logout->logOut(LogoutRequest{true, false, QStringLiteral("Invalid session. Please login again.")});
        // Awaited before the throw, so the caller sees the exception only once the log-out has
        // completed.
        co_await done;
        throw SessionEndedException(std::move(body));
      }
      throw UnauthorisedException(std::move(body));
    }
    case 403: {
      serverLog(ServerLogLevel::debug, QStringLiteral("http_json_api::response 403: ") + r.bodyText(), true);
      Json body = decodeErrorBody(r);
      SessionLogout* logout = sessionLogout();
      // A 403 ends the session whatever message its body holds, unless no log-out is possible.
      if (!logout || !logout->canLogOut()) throw UnauthorisedException(std::move(body));
      const Json* m = json::member(body, "message");
      const std::string message = m && m->is_string() ? m->get<std::string>() : std::string();
      // The first text must match as a whole, the second may stand anywhere in the message. A
      // missing or non-text message counts as empty and so takes the user-session wording.
      const bool tenantGone = message == "Invalid Tenant Token" || message.find("Unknown client") != std::string::npos;
      auto done =
          logout->logOut(LogoutRequest{true, tenantGone,
                                       tenantGone ? QStringLiteral("Invalid session. Please login again.")
                                                  : QStringLiteral("Invalid user session. Please login again.")});
      co_await done;
      throw SessionEndedException(std::move(body));
    }
    case 422: throw UnprocessableContentException(decodeErrorBody(r));
    case 500:
      serverLog(ServerLogLevel::debug, QStringLiteral("http_json_api::response 500: ") + r.bodyText(), true);
      throw InternalServerException(decodeErrorBody(r));
    default: throw FetchDataException::forStatus(r.statusCode, r.bodyText());
  }
}

QCoro::Task<Json> HttpJsonApi::_jsonApiRequest(QString method, QUrl url, std::optional<Json> body, bool includeMetadata,
                                               bool silent) {
  // Everything taken from the record before the first suspension.
  HttpHeaders headers = buildJsonApiHeaders();
  HttpCancelTokenPtr token = cancelToken();
  // A copy, so the reply is unwrapped with the relations the request started with.
  RelationshipMap relations = includableResources;
  if (!silent)
    serverLog(ServerLogLevel::debug,
              QStringLiteral("http_json_api:: ") + method + QStringLiteral(" -- ") + withoutQueryText(url));
  std::optional<QByteArray> bytes;
  if (body) bytes = json::dumpBytes(*body);

  HttpTransportResponse response;
  try {
    auto sending = HttpTransport::send(method, url, std::move(bytes), token, std::move(headers), kTimeout, true);
    response = co_await sending;
  } catch (const TimeoutException& e) {
    serverLog(ServerLogLevel::debug, QStringLiteral("http_json_api::_jsonApiRequest TimeoutException for ") +
                                         withoutQueryText(url) + QStringLiteral(": ") + e.message());
    reportOffline();
    // A timeout does not tell whether the service stored the record, so a save is reported as
    // unconfirmed rather than failed.
    if (isSave(method)) throw UnconfirmedSaveException();
    throw ConnectionFailedException();
  } catch (const TransportIoError& e) {
    serverLog(ServerLogLevel::debug, QStringLiteral("http_json_api::_jsonApiRequest network error for ") +
                                         withoutQueryText(url) + QStringLiteral(": ") + e.message());
    reportOffline();
    // A save that was never sent is an ordinary connection failure; one that may have arrived is
    // unconfirmed. GET and DELETE end in ConnectionFailedException either way.
    if (isSave(method) && !e.neverSent()) throw UnconfirmedSaveException();
    throw ConnectionFailedException();
  }
  auto inspecting = inspectJsonApiResponse(std::move(response), std::move(relations), includeMetadata);
  co_return co_await inspecting;
}

namespace {
QUrl makeUrl(const QString& text) { return QUrl(text, QUrl::TolerantMode); }

// Only null fails. The empty object of a 204 passes, which lets a delete without a reply body
// succeed.
void requireRecord(const Json& flat) {
  if (flat.is_null()) throw JsonTypeError("type error: the reply holds no record (data without attributes)");
}
}  // namespace

// Stricter than requireRecord: the id must be non-empty text, so a numeric id or the empty object
// of a 204 is refused. The message names the kind of value that was found.
void requireRecordWithId(const Json& reply) {
  const Json* id = reply.is_object() ? json::member(reply, "id") : nullptr;
  if (!id || !id->is_string() || id->get_ref<const std::string&>().empty())
    throw JsonTypeError(std::string("type error: the reply holds no record with an id, got ") +
                        (id                  ? json::kindName(*id)
                         : reply.is_object() ? "no id"
                                             : json::kindName(reply)));
}

// Asks for metadata, so for a list reply `meta` holds the page details next to `items`.
QCoro::Task<Json> HttpJsonApi::driverFetchMany(QString type, JsonApiParameters& parameters) {
  const QUrl url = makeUrl(resourceUrl(type) + parameters.build());
  auto request = _jsonApiRequest(QStringLiteral("GET"), url, std::nullopt, true);
  co_return co_await request;
}

// An id that percentEncodePathSegment refuses throws while the address is built, before anything
// is sent.
QCoro::Task<Json> HttpJsonApi::driverFetchById(QString type, QString id, JsonApiParameters& parameters) {
  const QUrl url = makeUrl(resourceUrl(type) + QLatin1Char('/') + percentEncodePathSegment(id) + parameters.build());
  auto request = _jsonApiRequest(QStringLiteral("GET"), url, std::nullopt);
  Json flat = co_await request;
  requireRecordWithId(flat);
  co_return flat;
}

// The wrapping strips id and relations from the caller's `attributes`, and the reference is not
// used after the first wait. `extraParams` is appended directly to the type, so it has to bring
// its own "?".
QCoro::Task<Json> HttpJsonApi::driverCreate(QString type, Json& attributes, std::optional<QString> extraParams,
                                            bool silent) {
  Json envelope = _wrapResponseData(type, attributes, includableResources);
  const QUrl url = makeUrl(resourceUrl(type) + extraParams.value_or(QString()));
  auto request = _jsonApiRequest(QStringLiteral("POST"), url, std::move(envelope), false, silent);
  Json flat = co_await request;
  requireRecord(flat);
  co_return flat;
}

// `path` may name an action of the record as well as the record itself. `method` also decides,
// through isSave, how a lost answer is reported.
QCoro::Task<Json> HttpJsonApi::driverUpdate(QString type, RecordPath path, Json& attributes,
                                            std::optional<QString> extraParams, QString method) {
  Json envelope = _wrapResponseData(type, attributes, includableResources);
  const QUrl url = makeUrl(resourceUrl(type) + QLatin1Char('/') + path.encoded() + extraParams.value_or(QString()));
  auto request = _jsonApiRequest(method, url, std::move(envelope));
  Json flat = co_await request;
  requireRecord(flat);
  co_return flat;
}

// A lost connection is reported as a plain failure even if the request had gone out, because
// DELETE is not counted as a save.
QCoro::Task<Json> HttpJsonApi::driverDelete(QString type, QString id) {
  const QUrl url = makeUrl(resourceUrl(type) + QLatin1Char('/') + percentEncodePathSegment(id));
  auto request = _jsonApiRequest(QStringLiteral("DELETE"), url, std::nullopt);
  Json flat = co_await request;
  requireRecord(flat);
  co_return flat;
}

}  // namespace vx::data
