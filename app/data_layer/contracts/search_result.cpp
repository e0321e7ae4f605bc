#include "data_layer/contracts/search_result.h"

namespace vx::data {
namespace {

qint64 required(const Json& j, std::string_view key) {
  const Json* v = json::member(j, key);
  if (!v || !v->is_number())
    throw JsonTypeError("type error: '" + std::string(key) + "' expected a number, got " + (v ? json::kindName(*v) : "nothing"));
  return *json::asInt(*v, key);
}

}  // namespace

PageMeta PageMeta::fromJson(const Json& j) {
  PageMeta m;
  m.currentPage = required(j, "currentPage");
  m.lastPage = required(j, "lastPage");
  m.perPage = required(j, "perPage");
  m.fromResource = required(j, "from");
  m.toResource = required(j, "to");
  m.totalResources = required(j, "total");
  const Json* p = json::member(j, "parameters");
  if (!p || !p->is_object())
    throw JsonTypeError(std::string("type error: 'parameters' expected a map, got ") + (p ? json::kindName(*p) : "nothing"));
  m.queryParameters = JsonApiParameters::fromJson(*p);
  return m;
}

Json PageMeta::toJson() const {
  Json j = Json::object();
  j["currentPage"] = currentPage;
  j["lastPage"] = lastPage;
  j["perPage"] = perPage;
  j["from"] = fromResource;
  j["to"] = toResource;
  j["total"] = totalResources;
  j["parameters"] = queryParameters.toJson();
  return j;
}

}  // namespace vx::data
