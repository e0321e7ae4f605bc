#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/http_api.h"
#include "utils/timestamp.h"
#include "data_layer/contracts/cloud_gate.h"

namespace vx {

// One recorded item of a patient's office-visit history (a note, plan, graph, image, ...).
struct OfficeVisitItem {
  QString type;
  QString title;
  QString uuid;
  std::optional<QString> createdBy;
  std::optional<QString> updatedBy;
  Json data = Json::object();
  Timestamp createdAt = Timestamp::utc(TimePoint{});
  Timestamp updatedAt = Timestamp::utc(TimePoint{});

  bool operator==(const OfficeVisitItem&) const = default;
  // The JSON keys in the service's order (defined beside fromJson).
  static auto fields();
  // Every key but the two editors is required, "data" a map; JsonTypeError / JsonFormatError otherwise.
  static OfficeVisitItem fromJson(const Json& json);
  Json toJson() const;
  // The text form for logs (the title is not part of it).
  QString toString() const;
};

// A patient's office-visit history grouped by visit day, in the service's order of days and items.
class OfficeVisit : public data::ApiModel {
public:
  // Day key (the service's ISO date text) to that day's items; none when nothing was fetched.
  std::optional<std::vector<std::pair<QString, QList<OfficeVisitItem>>>> records;

  bool operator==(const OfficeVisit& other) const { return records == other.records; }
  static OfficeVisit fromJson(const Json& reply);
  Json toJson() const;

  // GET api/v1/patients/<id>/vx-actions/office-visits?timezone-offset=<local offset>.
  template <class Access = data::CloudAccess>
  QCoro::Task<OfficeVisit> retrieve(QString patientId) {
    data::requireCloudAccess<Access>();
    return retrieveRequest(std::move(patientId));
  }
  // JSON:API content types and the clinic and user headers only (no application token).
  data::HttpHeaders buildHeaders() const override;

private:
  QCoro::Task<OfficeVisit> retrieveRequest(QString patientId);
};

// The local zone's offset as the office-visit query writes it: "-3:30:00.000000", "0:00:00.000000".
QString timezoneOffsetText(std::chrono::seconds offset);
// The local zone's current offset from UTC (TZ when it names a zone).
std::chrono::seconds currentLocalOffset();

// One recently opened patient.
struct RecentPatient {
  std::optional<QString> uuid, firstName, middleName, lastName, anonymousNickname;
  std::optional<Timestamp> lastOpenedAt;
  std::optional<QString> gender, mugshotUuid;
  std::optional<bool> mugshotExistsOnDisk;

  bool operator==(const RecentPatient&) const = default;
  static auto fields();
  // Every key may be missing or null; a value of another kind is a JsonTypeError.
  static RecentPatient fromJson(const Json& json);
  Json toJson() const;
  // The anonymous nickname when set; else first name, then " " + middle and " " + last when set.
  QString fullName() const;
};

class RecentPatients : public data::ApiModel {
public:
  std::optional<QList<RecentPatient>> patients;

  bool operator==(const RecentPatients& other) const { return patients == other.patients; }
  static auto fields();
  // A reply that is not an object is a JsonTypeError.
  static RecentPatients fromJson(const Json& reply);
  Json toJson() const;

  // GET recent-patients.
  template <class Access = data::CloudAccess>
  QCoro::Task<RecentPatients> retrieve() {
    data::requireCloudAccess<Access>();
    return retrieveRequest();
  }
  // POST recent-patients {"patient_uuid": id}: the service records the patient as opened now.
  template <class Access = data::CloudAccess>
  QCoro::Task<> update(QString patientId) {
    data::requireCloudAccess<Access>();
    return updateRequest(std::move(patientId));
  }

private:
  QCoro::Task<RecentPatients> retrieveRequest();
  QCoro::Task<> updateRequest(QString patientId);
};

}  // namespace vx
