#include "data_layer/models/client_log.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>
#include <stdexcept>

#include "utils/sqlite/logger.h"
#include "utils/sqlite/machine_preferences.h"

namespace vx {
namespace {

using ordered_json = nlohmann::ordered_json;

ordered_json text(const std::optional<QString>& v) { return v ? ordered_json(v->toStdString()) : ordered_json(); }
ordered_json time(const std::optional<TimePoint>& v) {
  return v ? ordered_json(isoDateText(*v).toStdString()) : ordered_json();
}

std::optional<QString> readText(const ordered_json& json, const char* key) {
  if (!json.contains(key) || json[key].is_null()) return std::nullopt;
  if (!json[key].is_string()) throw std::invalid_argument(std::string("\"") + key + "\" is not a text");
  return QString::fromStdString(json[key].get<std::string>());
}
std::optional<TimePoint> readTime(const ordered_json& json, const char* key) {
  const auto t = readText(json, key);
  if (!t) return std::nullopt;
  return parseIsoDateTime(*t);
}

}  // namespace

QString isoDateText(TimePoint t) {
  QString s = logDateText(t);
  s[10] = QLatin1Char('T');
  return s;
}

TimePoint parseIsoDateTime(const QString& text) {
  static const QRegularExpression iso(QStringLiteral(
      R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?(Z|[+-]\d{2}(?::?\d{2})?)?$)"));
  const auto m = iso.match(text);
  if (!m.hasMatch()) throw std::invalid_argument(("Invalid date format: " + text).toStdString());
  using namespace std::chrono;
  const year_month_day ymd{year(m.captured(1).toInt()), month(m.captured(2).toUInt()), day(m.captured(3).toUInt())};
  if (!ymd.ok()) throw std::invalid_argument(("Invalid date: " + text).toStdString());
  QString fraction = m.captured(7).left(6);
  while (fraction.size() < 6) fraction += QLatin1Char('0');
  const auto clockTime = hours(m.captured(4).toInt()) + minutes(m.captured(5).toInt()) +
                         seconds(m.captured(6).toInt()) + microseconds(fraction.toInt());
  TimePoint wall = time_point_cast<microseconds>(sys_days(ymd)) + clockTime;
  const QString zone = m.captured(8);
  if (zone == QLatin1String("Z")) return wall;
  if (!zone.isEmpty()) {
    const QString digits = QString(zone).remove(QLatin1Char(':'));
    const int sign = digits[0] == QLatin1Char('-') ? -1 : 1;
    const auto offset = hours(digits.mid(1, 2).toInt()) + minutes(digits.size() > 3 ? digits.mid(3, 2).toInt() : 0);
    return wall - sign * duration_cast<microseconds>(offset);
  }
  // No zone: a local time of this machine.
  const auto secs = floor<seconds>(wall);
  const auto rest = wall - secs;
  const QDateTime asUtc = QDateTime::fromSecsSinceEpoch(secs.time_since_epoch().count(), QTimeZone::utc());
  const QDateTime local(asUtc.date(), asUtc.time(), QTimeZone::systemTimeZone());
  return TimePoint(seconds(local.toSecsSinceEpoch())) + rest;
}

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
