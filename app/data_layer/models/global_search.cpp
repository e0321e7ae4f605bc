/*
 * Runs the global search and converts its reply, whose suggestions are a JSON object keyed by
 * patient id, to and from a list of pairs.
 */
#include "data_layer/models/global_search.h"

#include "data_layer/contracts/json_api_parameters.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

QString GlobalSearchSuggestionResult::sourceName() const {
  if (!source) return QStringLiteral("Unknown");
  if (*source == QLatin1String("Exam")) return QStringLiteral("Graph");
  return *source;
}

GlobalSearchSuggestions GlobalSearchSuggestions::fromJson(const Json& json) {
  GlobalSearchSuggestions out;
  out.entries.reserve(json.size());
  for (const auto& [key, value] : json.items()) {
    // One value of another kind rejects the whole reply, and the error names its key.
    if (!value.is_object())
      throw JsonTypeError("type error: suggestion '" + key + "' expected a map, got " + json::kindName(value));
    out.entries.emplace_back(json::toQString(key), GlobalSearchSuggestion::fromJson(value));
  }
  return out;
}

Json GlobalSearchSuggestions::toJson() const {
  Json out = Json::object();
  // Should two entries have the same key, the later one replaces the earlier.
  for (const auto& [key, suggestion] : entries) out[key.toStdString()] = suggestion.toJson();
  return out;
}

QCoro::Task<GlobalSearch> GlobalSearch::searchRequest(QString text) {
  // Encoding keeps the text in one parameter: a raw "a&b" would end the query value at "a".
  const Json reply =
      co_await get(QStringLiteral("global-search"), QStringLiteral("?query=") + data::encodeQueryComponent(text));
  co_return fromJson(reply);
}

}  // namespace vx
