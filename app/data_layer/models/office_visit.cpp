/*
 * Reads a patient's office-visit history and the list of recently opened patients, and reports a
 * patient as opened. Both retrieve requests send a GET and hand the reply to their class's
 * fromJson, which throws when the shape is wrong. The history request also sends the current local
 * UTC offset, which currentLocalOffset finds and timezoneOffsetText writes as text.
 */
#include "data_layer/models/office_visit.h"

#include <QUrl>

#include "data_layer/contracts/http_json_api.h"
#include "data_layer/contracts/record_fields.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

// The return type is deduced, so the body must be seen before a call; keep it ahead of fromJson
// and toJson. Other source files see only the declaration and cannot call it.
auto OfficeVisitItem::fields() {
  using data::field;
  using data::requiredField;
  using I = OfficeVisitItem;
  return std::make_tuple(requiredField<I>("type", &I::type), requiredField<I>("title", &I::title),
                         requiredField<I>("uuid", &I::uuid), field<I>("created_by", &I::createdBy),
                         field<I>("last_edited_by", &I::updatedBy), requiredField<I>("data", &I::data),
                         requiredField<I>("created_at", &I::createdAt), requiredField<I>("updated_at", &I::updatedAt));
}

OfficeVisitItem OfficeVisitItem::fromJson(const Json& json) { return data::readFields<OfficeVisitItem>(json); }

Json OfficeVisitItem::toJson() const { return data::writeFields(*this); }

QString OfficeVisitItem::toString() const {
  const QString null = QStringLiteral("null");
  // A single arg call with all seven values fills the places in one pass, so a "%1" inside the
  // data is not taken for a placeholder, as it could be with chained calls.
  return QStringLiteral(
             "OfficeVisitItem{type: %1, uuid: %2, createdBy: %3, updatedBy: %4, data: %5, createdAt: %6, updatedAt: "
             "%7}")
      .arg(type, uuid, createdBy.value_or(null), updatedBy.value_or(null), json::displayText(data),
           createdAt.toString(), updatedAt.toString());
}

OfficeVisit OfficeVisit::fromJson(const Json& reply) {
  OfficeVisit visit;
  if (reply.is_array()) return visit;  // nothing recorded: no days at all
  if (!reply.is_object())
    throw JsonTypeError(std::string("type error: office visits expected a map, got ") + json::kindName(reply));
  // Pairs in a vector keep the days in the order in which the reply is walked. An empty object
  // ends as an empty list here, whereas an array reply leaves records null, and the comparison
  // tells the two apart.
  std::vector<std::pair<QString, QList<OfficeVisitItem>>> days;
  days.reserve(reply.size());
  for (auto it = reply.begin(); it != reply.end(); ++it) {
    // One day that is not a list fails the whole reply; no partial history is returned.
    if (!it.value().is_array())
      throw JsonTypeError("type error: the items of day '" + it.key() + "' expected a list, got " +
                          json::kindName(it.value()));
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
      // Starting from an array makes a day without items come out as [] and not as null.
      Json list = Json::array();
      for (const auto& item : items) list.push_back(item.toJson());
      days[day.toStdString()] = std::move(list);
    }
  // Null records are written as null and an empty history as {}, which keeps the two states
  // distinct.
  return Json{{"records", records ? days : Json(nullptr)}};
}

std::chrono::seconds currentLocalOffset() {
  const auto now = clock().now();
  // This is the offset in force at this moment, daylight saving included, so it can change during
  // the year for the same zone.
  return std::chrono::duration_cast<std::chrono::seconds>(localZone()->get_info(now).offset);
}

QString timezoneOffsetText(std::chrono::seconds offset) {
  // The sign is taken off first, since division and remainder of a negative number would put a
  // minus into each part. For -12600 seconds the total is 12600, giving 3 hours, 210 % 60 = 30
  // minutes and 0 seconds: "-3:30:00.000000". Hours are not padded and a positive offset gets no
  // plus sign, so 19800 gives "5:30:00.000000".
  const bool west = offset.count() < 0;
  const long long total = west ? -offset.count() : offset.count();
  return QStringLiteral("%1%2:%3:%4.000000")
      .arg(west ? QStringLiteral("-") : QString())
      .arg(total / 3600)
      .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(total % 60, 2, 10, QLatin1Char('0'));
}

QCoro::Task<OfficeVisit> OfficeVisit::retrieveRequest(QString patientId) {
  const QString path = QStringLiteral("api/v1/patients/") + data::percentEncodePathSegment(patientId) +
                       QStringLiteral("/vx-actions/office-visits");
  // The colon is exempt from escaping, so the offset text enters the query exactly as written.
  const QString query = QStringLiteral("?timezone-offset=") +
                        QString::fromUtf8(QUrl::toPercentEncoding(timezoneOffsetText(currentLocalOffset()), ":."));
  Json reply = co_await get(path, query);
  co_return fromJson(reply);
}

data::HttpHeaders OfficeVisit::buildHeaders() const {
  return data::buildRequestHeaders(data::RequestHeaderKind::jsonApiWithoutAppToken);
}

auto RecentPatient::fields() {
  using data::field;
  using P = RecentPatient;
  return std::make_tuple(
      field<P>("uuid", &P::uuid), field<P>("first_name", &P::firstName), field<P>("middle_name", &P::middleName),
      field<P>("last_name", &P::lastName), field<P>("anonymous_nickname", &P::anonymousNickname),
      field<P>("last_opened_at", &P::lastOpenedAt), field<P>("gender", &P::gender),
      field<P>("mugshot_uuid", &P::mugshotUuid), field<P>("mugshot_exists_on_disk", &P::mugshotExistsOnDisk));
}

RecentPatient RecentPatient::fromJson(const Json& json) { return data::readFields<RecentPatient>(json); }

Json RecentPatient::toJson() const { return data::writeFields(*this); }

QString RecentPatient::fullName() const {
  if (anonymousNickname) return *anonymousNickname;
  // Each space is added together with the part that follows it, so a missing middle name leaves no
  // double space: A, null, C gives "A C".
  QString name = firstName.value_or(QString());
  if (middleName) name += QLatin1Char(' ') + *middleName;
  if (lastName) name += QLatin1Char(' ') + *lastName;
  return name;
}

auto RecentPatients::fields() {
  return std::make_tuple(data::field<RecentPatients>("patients", &RecentPatients::patients));
}

RecentPatients RecentPatients::fromJson(const Json& reply) { return data::readFields<RecentPatients>(reply); }

Json RecentPatients::toJson() const { return data::writeFields(*this); }

QCoro::Task<RecentPatients> RecentPatients::retrieveRequest() {
  Json reply = co_await get(QStringLiteral("recent-patients"), QString());
  co_return fromJson(reply);
}

QCoro::Task<> RecentPatients::updateRequest(QString patientId) {
  Json body = Json::object();
  body["patient_uuid"] = patientId.toStdString();
  auto request = post(QStringLiteral("recent-patients"), std::move(body));
  // Awaiting the reply keeps the task open until the request has ended; the content is not used.
  Json reply = co_await request;
  Q_UNUSED(reply);
}

}  // namespace vx
