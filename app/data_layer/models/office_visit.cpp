#include "data_layer/models/office_visit.h"

#include <QUrl>

#include "data_layer/contracts/http_json_api.h"
#include "utils/app_preference.h"
#include "utils/service_config.h"
#include "utils/tenant_slug.h"
#include "data_layer/exceptions/model_exception.h"

namespace vx {
namespace {

QString requiredString(const Json& object, std::string_view key) {
  const auto value = json::optString(object, key);
  if (!value) throw JsonTypeError("type error: required key '" + std::string(key) + "' is missing or null");
  return *value;
}

Timestamp requiredTime(const Json& object, std::string_view key) {
  return Timestamp::parse(requiredString(object, key));
}

Json timeText(const std::optional<Timestamp>& t) { return t ? Json(t->toIsoString()) : Json(nullptr); }

}  // namespace

OfficeVisitItem OfficeVisitItem::fromJson(const Json& json) {
  if (!json.is_object()) throw JsonTypeError(std::string("type error: an office-visit item expected a map, got ") + json::kindName(json));
  OfficeVisitItem item;
  item.type = requiredString(json, "type");
  item.title = requiredString(json, "title");
  item.uuid = requiredString(json, "uuid");
  item.createdBy = json::optString(json, "created_by");
  item.updatedBy = json::optString(json, "last_edited_by");
  const Json* data = json::member(json, "data");
  if (!data || !data->is_object()) throw JsonTypeError("type error: required key 'data' expected a map");
  item.data = *data;
  item.createdAt = requiredTime(json, "created_at");
  item.updatedAt = requiredTime(json, "updated_at");
  return item;
}

Json OfficeVisitItem::toJson() const {
  Json j = Json::object();
  j["type"] = json::from(type);
  j["title"] = json::from(title);
  j["uuid"] = json::from(uuid);
  j["created_by"] = json::from(createdBy);
  j["last_edited_by"] = json::from(updatedBy);
  j["data"] = data;
  j["created_at"] = createdAt.toIsoString();
  j["updated_at"] = updatedAt.toIsoString();
  return j;
}

QString OfficeVisitItem::toString() const {
  const QString null = QStringLiteral("null");
  return QStringLiteral("OfficeVisitItem{type: %1, uuid: %2, createdBy: %3, updatedBy: %4, data: %5, createdAt: %6, updatedAt: %7}")
      .arg(type, uuid, createdBy.value_or(null), updatedBy.value_or(null), json::displayText(data),
           createdAt.toString(), updatedAt.toString());
}

OfficeVisit OfficeVisit::fromJson(const Json& reply) {
  OfficeVisit visit;
  if (reply.is_array()) return visit;  // nothing recorded: no days at all
  if (!reply.is_object()) throw JsonTypeError(std::string("type error: office visits expected a map, got ") + json::kindName(reply));
  std::vector<std::pair<QString, QList<OfficeVisitItem>>> days;
  days.reserve(reply.size());
  for (auto it = reply.begin(); it != reply.end(); ++it) {
    if (!it.value().is_array())
      throw JsonTypeError("type error: the items of day '" + it.key() + "' expected a list, got " + json::kindName(it.value()));
    QList<OfficeVisitItem> items;
    for (const Json& item : it.value()) items.append(OfficeVisitItem::fromJson(item));
    days.emplace_back(json::toQString(it.key()), std::move(items));
  }
  visit.records = std::move(days);
  return visit;
}

Json OfficeVisit::toJson() const {
  Json days = Json::object();
  if (records)
    for (const auto& [day, items] : *records) {
      Json list = Json::array();
      for (const auto& item : items) list.push_back(item.toJson());
      days[day.toStdString()] = std::move(list);
    }
  return Json{{"records", records ? days : Json(nullptr)}};
}

std::chrono::seconds currentLocalOffset() {
  const auto now = clock().now();
  return std::chrono::duration_cast<std::chrono::seconds>(localZone()->get_info(now).offset);
}

QString timezoneOffsetText(std::chrono::seconds offset) {
  const bool west = offset.count() < 0;
  const long long total = west ? -offset.count() : offset.count();
  return QStringLiteral("%1%2:%3:%4.000000")
      .arg(west ? QStringLiteral("-") : QString())
      .arg(total / 3600)
      .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(total % 60, 2, 10, QLatin1Char('0'));
}

QCoro::Task<OfficeVisit> OfficeVisit::retrieve(QString patientId) {
  const QString path = QStringLiteral("api/v1/patients/") + data::percentEncodePathSegment(patientId) +
                       QStringLiteral("/vx-actions/office-visits");
  const QString query = QStringLiteral("?timezone-offset=") +
                        QString::fromUtf8(QUrl::toPercentEncoding(timezoneOffsetText(currentLocalOffset()), ":."));
  Json reply = co_await get(path, query);
  co_return fromJson(reply);
}

data::HttpHeaders OfficeVisit::buildHeaders() const {
  const QString null = QStringLiteral("null");
  const std::optional<QString> slug = AppPreference::get(prefs::tenant);
  if (slug && !isValidTenantSlug(*slug)) throw data::TenantSlugException();
  return {
      {QStringLiteral("Content-Type"), QStringLiteral("application/vnd.api+json")},
      {QStringLiteral("Accept"), QStringLiteral("application/vnd.api+json")},
      {QStringLiteral("X-Tenant"), slug.value_or(null)},
      {QStringLiteral("X-Tenant-Token"), AppPreference::readProtected(prefs::tenantToken).value_or(null)},
      {QStringLiteral("Authorization"), QStringLiteral("Bearer ") + AppPreference::readProtected(prefs::userBearerToken).value_or(null)},
  };
}

RecentPatient RecentPatient::fromJson(const Json& json) {
  if (!json.is_object()) throw JsonTypeError(std::string("type error: a recent patient expected a map, got ") + json::kindName(json));
  RecentPatient p;
  p.uuid = json::optString(json, "uuid");
  p.firstName = json::optString(json, "first_name");
  p.middleName = json::optString(json, "middle_name");
  p.lastName = json::optString(json, "last_name");
  p.anonymousNickname = json::optString(json, "anonymous_nickname");
  if (const auto t = json::optString(json, "last_opened_at")) p.lastOpenedAt = Timestamp::parse(*t);
  p.gender = json::optString(json, "gender");
  p.mugshotUuid = json::optString(json, "mugshot_uuid");
  p.mugshotExistsOnDisk = json::optBool(json, "mugshot_exists_on_disk");
  return p;
}

Json RecentPatient::toJson() const {
  Json j = Json::object();
  j["uuid"] = json::from(uuid);
  j["first_name"] = json::from(firstName);
  j["middle_name"] = json::from(middleName);
  j["last_name"] = json::from(lastName);
  j["anonymous_nickname"] = json::from(anonymousNickname);
  j["last_opened_at"] = timeText(lastOpenedAt);
  j["gender"] = json::from(gender);
  j["mugshot_uuid"] = json::from(mugshotUuid);
  j["mugshot_exists_on_disk"] = mugshotExistsOnDisk ? Json(*mugshotExistsOnDisk) : Json(nullptr);
  return j;
}

QString RecentPatient::fullName() const {
  if (anonymousNickname) return *anonymousNickname;
  QString name = firstName.value_or(QString());
  if (middleName) name += QLatin1Char(' ') + *middleName;
  if (lastName) name += QLatin1Char(' ') + *lastName;
  return name;
}

RecentPatients RecentPatients::fromJson(const Json& reply) {
  if (!reply.is_object()) throw JsonTypeError(std::string("type error: recent patients expected a map, got ") + json::kindName(reply));
  RecentPatients out;
  const Json* list = json::member(reply, "patients");
  if (!list || list->is_null()) return out;
  if (!list->is_array()) throw JsonTypeError(std::string("type error: 'patients' expected a list, got ") + json::kindName(*list));
  QList<RecentPatient> patients;
  for (const Json& p : *list) patients.append(RecentPatient::fromJson(p));
  out.patients = std::move(patients);
  return out;
}

Json RecentPatients::toJson() const {
  Json list = Json::array();
  if (patients)
    for (const auto& p : *patients) list.push_back(p.toJson());
  return Json{{"patients", patients ? list : Json(nullptr)}};
}

QCoro::Task<RecentPatients> RecentPatients::retrieve() {
  Json reply = co_await get(QStringLiteral("recent-patients"), QString());
  co_return fromJson(reply);
}

QCoro::Task<> RecentPatients::update(QString patientId) {
  Json body = Json::object();
  body["patient_uuid"] = patientId.toStdString();
  auto request = post(QStringLiteral("recent-patients"), std::move(body));
  Json reply = co_await request;
  Q_UNUSED(reply);
}

}  // namespace vx
