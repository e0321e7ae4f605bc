#include "data_layer/models/client_log.h"

#include <stdexcept>

#include "utils/sqlite/logger.h"
#include "utils/sqlite/machine_preferences.h"
#include "utils/timestamp.h"

namespace vx {
namespace {

using ordered_json = nlohmann::ordered_json;

ordered_json text(const std::optional<QString>& v) { return v ? ordered_json(v->toStdString()) : ordered_json(); }
ordered_json time(const std::optional<TimePoint>& v) {
  return v ? ordered_json(Timestamp::utc(*v).toIsoString()) : ordered_json();
}

std::optional<QString> readText(const ordered_json& json, const char* key) {
  if (!json.contains(key) || json[key].is_null()) return std::nullopt;
  if (!json[key].is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not a text");
  return QString::fromStdString(json[key].get<std::string>());
}
std::optional<TimePoint> readTime(const ordered_json& json, const char* key) {
  const auto t = readText(json, key);
  if (!t) return std::nullopt;
  // A text without a zone is a local time of this machine.
  const auto parsed = Timestamp::tryParse(t->toStdString());
  if (!parsed) throw std::invalid_argument(("Invalid date format: " + *t).toStdString());
  return parsed->toUtc();
}

}  // namespace

ordered_json ClientLog::toJson() const {
  ordered_json j = ordered_json::object();
  j["id"] = text(id);
  j["created_at"] = time(createdAt);
  j["updated_at"] = time(updatedAt);
  j["deleted_at"] = time(deletedAt);
  j["last_edited_by"] = text(lastEditedBy);
  j["date"] = time(date);
  j["level"] = text(level);
  j["description"] = text(description);
  j["stack"] = text(stack);
  j["tenant_slug"] = text(tenantSlug);
  return j;
}

ClientLog ClientLog::fromJson(const ordered_json& json) {
  if (!json.is_object()) throw std::invalid_argument("A client log must be an object");
  ClientLog c;
  c.id = readText(json, "id");
  c.createdAt = readTime(json, "created_at");
  c.updatedAt = readTime(json, "updated_at");
  c.deletedAt = readTime(json, "deleted_at");
  c.lastEditedBy = readText(json, "last_edited_by");
  c.date = readTime(json, "date");
  c.level = readText(json, "level");
  c.description = readText(json, "description");
  c.stack = readText(json, "stack");
  c.tenantSlug = readText(json, "tenant_slug");
  return c;
}

ordered_json ClientLog::createAttributes() const {
  ClientLog sent = *this;
  const QString slug = machine_preferences::read(machine_preferences::tenantKey);
  if (!slug.isEmpty()) sent.tenantSlug = slug;
  ordered_json all = sent.toJson(), kept = ordered_json::object();
  for (auto it = all.begin(); it != all.end(); ++it)
    if (!it.value().is_null()) kept[it.key()] = it.value();
  return kept;
}

}  // namespace vx
