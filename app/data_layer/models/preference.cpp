/*
 * Loads tenant settings a page at a time, copies a setting with a new value, and looks up a
 * setting's text by name.
 */
#include "data_layer/models/preference.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

Preference::Preference() : JsonApiRecord(QStringLiteral("preferences")) {}

Preference Preference::copyWith(std::optional<QString> newValue) const {
  Preference copy;
  copy.id = id;
  copy.createdAt = createdAt;
  copy.updatedAt = updatedAt;
  copy.name = name;
  // None clears the value here; it does not mean "keep the old one".
  copy.value = std::move(newValue);
  copy.defaultValue = defaultValue;
  return copy;
}

QCoro::Task<data::SearchResult<Preference>> Preference::fetchManyRequest(qint64 pageSize) {
  data::JsonApiParameters parameters;
  parameters.pageSize = pageSize;
  auto request = driverFetchMany(_resourceModel, parameters);
  const Json queryJson = parameters.toJson();
  Json reply = co_await request;
  // Must come before pageFromReply, which expects a list reply with page meta and would not get
  // one from an empty object.
  if (reply.is_object() && reply.empty()) co_return data::SearchResult<Preference>();
  co_return pageFromReply(std::move(reply), queryJson);
}

std::optional<QString> settingText(const TenantPreferences& preferences, const QString& name) {
  const auto it = preferences.find(name);
  // The map may hold a name without a record, so both cases are checked before the record is read.
  if (it == preferences.end() || !it->second) return std::nullopt;
  return it->second->value;
}

QString missingPreferenceText(const QString& name) {
  return QStringLiteral("No preference ") + name + QStringLiteral(" found");
}

}  // namespace vx
