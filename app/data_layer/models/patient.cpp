/*
 * Sends a patient's create, update and fetch requests, and derives names, age, gender and picture
 * from the fields. The header's public templates check cloud access and then call the coroutines
 * here, which hand JSON or a query to the base class and await the reply. Writes pass the reply
 * through duplicateWarning(), so the caller gets the server's warning or null. An update that ends
 * in a warning also puts back the earlier updatedAt.
 */
#include "data_layer/models/patient.h"

#include <cmath>

#include "data_layer/exceptions/custom_exception.h"
#include "data_layer/models/record_changes.h"
#include "utils/service_config.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {
namespace {

// The keys match the relation names in Patient::fields(). In the has-many entries patient_uuid
// names the key on the related record, while mugshot, the one belongs-to entry, goes by the
// patient's own mugshot_uuid.
data::RelationshipMap patientRelations() {
  using data::Relation;
  using data::RelationKind;
  return {
      {QStringLiteral("attachments"),
       Relation{QStringLiteral("patient-attachments"), RelationKind::hasMany, QStringLiteral("patient_uuid"), {}}},
      {QStringLiteral("chief-complaints"),
       Relation{QStringLiteral("patient-chief-complaints"),
                RelationKind::hasMany,
                QStringLiteral("patient_uuid"),
                {{QStringLiteral("name"), QStringLiteral("String?")},
                 {QStringLiteral("onset"), QStringLiteral("String?")},
                 {QStringLiteral("location"), QStringLiteral("String?")},
                 {QStringLiteral("duration"), QStringLiteral("String?")},
                 {QStringLiteral("characteristics"), QStringLiteral("String?")},
                 {QStringLiteral("aggravated"), QStringLiteral("String?")},
                 {QStringLiteral("alleviated"), QStringLiteral("String?")},
                 {QStringLiteral("related"), QStringLiteral("String?")},
                 {QStringLiteral("treatmentToDate"), QStringLiteral("String?")},
                 {QStringLiteral("symptoms"), QStringLiteral("String?")},
                 {QStringLiteral("notes"), QStringLiteral("String?")},
                 {QStringLiteral("rating"), QStringLiteral("int?")},
                 {QStringLiteral("isResolved"), QStringLiteral("bool?")},
                 {QStringLiteral("patient"), QStringLiteral("Patient?")},
                 {QStringLiteral("snapshots"), QStringLiteral("List<PatientChiefComplaintSnapshot>?")},
                 {QStringLiteral("isCacheable"), QStringLiteral("bool")},
                 {QStringLiteral("resource"), QStringLiteral("String")},
                 {QStringLiteral("foreignId"), QStringLiteral("String")},
                 {QStringLiteral("includableResources"), QStringLiteral("Map<String, Map<String, String>>")}}}},
      {QStringLiteral("exams"),
       Relation{QStringLiteral("exams"), RelationKind::hasMany, QStringLiteral("patient_uuid"), {}}},
      {QStringLiteral("interactions"),
       Relation{QStringLiteral("patient-interactions"), RelationKind::hasMany, QStringLiteral("patient_uuid"), {}}},
      {QStringLiteral("location-indications"),
       Relation{
           QStringLiteral("patient-location-indications"), RelationKind::hasMany, QStringLiteral("patient_uuid"), {}}},
      {QStringLiteral("notes"),
       Relation{QStringLiteral("notes"), RelationKind::hasMany, QStringLiteral("patient_uuid"), {}}},
      {QStringLiteral("mugshot"),
       Relation{QStringLiteral("patient-mugshots"), RelationKind::belongsTo, QStringLiteral("mugshot_uuid"), {}}},
      {QStringLiteral("treatment-plans"),
       Relation{QStringLiteral("treatment-plans"), RelationKind::hasMany, QStringLiteral("patient_uuid"), {}}},
  };
}

std::optional<QString> warningQuery(bool ignoreWarning) {
  if (ignoreWarning) return QStringLiteral("?ignore_warning=true");
  return std::nullopt;
}

// A reply holding "can_continue" is the server's duplicate check: the patient was not stored.
std::optional<Json> duplicateWarning(const Json& reply) {
  // Only the key counts, not its value: {"can_continue": false} is a warning as well. A list or
  // null reply gives no warning.
  if (reply.is_object() && reply.contains("can_continue")) return reply;
  return std::nullopt;
}

}  // namespace

Patient::Patient() : JsonApiRecord(QStringLiteral("patients"), patientRelations()) {}

bool Patient::operator==(const Patient&) const = default;

Patient Patient::withIdOnly(QString patientId) {
  Patient owner;
  // The member initialisers set these two to true and false. Left in place, they would make the
  // record hold more than its id.
  owner.isActive.reset();
  owner.followupNeeded.reset();
  owner.id = std::move(patientId);
  return owner;
}

bool Patient::isAnswerWithoutRecord(const Json& reply) const { return duplicateWarning(reply).has_value(); }

QCoro::Task<std::optional<Json>> Patient::createRequest(bool ignoreWarning) {
  Json attributes = toJson();
  auto request = createModel(attributes, warningQuery(ignoreWarning));
  Json reply = co_await request;
  co_return duplicateWarning(reply);
}

QCoro::Task<std::optional<Json>> Patient::updateRequest(bool ignoreWarning) {
  // Copied before the request starts, because the value to go back to must predate whatever the
  // request does to the record. A null is put back as well.
  const std::optional<Timestamp> previous = updatedAt;
  auto request = updateModel(toJson(), warningQuery(ignoreWarning));
  Json reply = co_await request;
  std::optional<Json> warning = duplicateWarning(reply);
  if (warning) updatedAt = previous;  // nothing was stored
  co_return warning;
}

QCoro::Task<std::optional<Json>> Patient::updateChangesRequest(Patient before, bool ignoreWarning) {
  const std::optional<Timestamp> previous = updatedAt;
  auto request =
      updateModel(data::changedAttributes(before.toJson(), toJson(), includableResources), warningQuery(ignoreWarning));
  Json reply = co_await request;
  std::optional<Json> warning = duplicateWarning(reply);
  if (warning) updatedAt = previous;
  co_return warning;
}

QCoro::Task<Patient> Patient::fetchByIdRequest(QString patientId, QStringList include) {
  // The class name is needed: Patient has its own fetchById(), which calls this method, so the
  // bare name would recurse without end.
  auto request = JsonApiRecord::fetchById(std::move(patientId), std::move(include));
  co_return co_await request;
}

QCoro::Task<data::SearchResult<Patient>> Patient::fetchManyRequest(qint64 pageSize, QString sortBy, Json filters,
                                                                   std::optional<qint64> page) {
  data::FetchManyQuery query;
  query.filters = std::move(filters);
  query.pageSize = pageSize;
  query.sortBy = std::move(sortBy);
  query.page = page;
  auto request = JsonApiRecord::fetchMany(std::move(query));
  co_return co_await request;
}

QCoro::Task<std::optional<Patient>> Patient::fetchLastPatientRequest() {
  // Descending order with a page size of 1 asks for the latest patient alone, so an empty page
  // means there is none to return.
  auto request = fetchMany(1, QStringLiteral("-last_opened_at"));
  data::SearchResult<Patient> page = co_await request;
  if (page.resources.isEmpty()) co_return std::nullopt;
  co_return page.resources.front();
}

QCoro::Task<bool> Patient::expireAnonymousNicknamesRequest() {
  Json attributes = Json::object();
  auto request = driverCreate(_resourceModel + QStringLiteral("/vx-actions/expire-anonymous-nicknames"), attributes);
  Json reply = co_await request;
  if (reply.is_array()) co_return false;
  if (reply.is_object()) co_return true;
  // Null, text, numbers and booleans end here, so such a reply is not taken for a yes or a no.
  throw JsonTypeError(std::string("type error: the reply expected a list or a map, got ") + json::kindName(reply));
}

QString Patient::fullRealName() const {
  QString name = firstName.value_or(QString());
  // Presence decides, not content: "Ann", an empty middle name and "Lee" give two blanks in
  // between, and a missing first name leaves a leading blank.
  if (middleName) name += QLatin1Char(' ') + *middleName;
  if (lastName) name += QLatin1Char(' ') + *lastName;
  return name;
}

// A nickname that is set but empty still wins over the real name.
QString Patient::fullName() const { return anonymousNickname ? *anonymousNickname : fullRealName(); }

QString Patient::displayName() const {
  if (anonymousNickname) return *anonymousNickname;
  QString name = firstName.value_or(QString());
  if (lastName) name += QLatin1Char(' ') + *lastName;
  return name;
}

QString Patient::effectiveGender() const {
  // An empty optional never equals "Y", so a missing setting falls through to the plain gender.
  // With both settings "Y", a graph gender "M" overrides gender "F"; with either at "N" the result
  // is "F".
  if (showGenderOptions == u"Y" && genderSelectionOnGraphs == u"Y" && graphEffectiveGender)
    return *graphEffectiveGender;
  if (gender) return *gender;
  return QStringLiteral("F");
}

double Patient::ageAtDate(TimePoint date) const {
  const TimePoint born = dob ? dob->toUtc() : clock().now();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(date - born);  // toward zero
  // The divisor is 365.25 days of 86400 seconds. A span of 14610 days is 1262304000 seconds and
  // gives exactly 40.0.
  return static_cast<double>(seconds.count()) / 31557600.0;
}

// Cutting toward zero turns 40.9 into 40 and -0.5 into 0, so a birth date half a year ahead gives
// 0, not -1.
int Patient::age() const { return static_cast<int>(std::trunc(ageAtDate(clock().now()))); }

QString Patient::avatar() const {
  // An unknown flag counts as no photo, so a mugshotUuid alone is not enough. The parts are joined
  // without adding a slash, so the base URL text has to end in one.
  if (mugshotUuid && mugshotFileExistsOnCloud == true)
    return config::serviceBaseUrlText() + QStringLiteral("patient-uploads/") + *mugshotUuid;
  const QString folder = QStringLiteral("assets/images/avatars/");
  if (id == QLatin1String(kSamplePatientId)) return folder + QStringLiteral("sample_patient.png");
  // Reads the plain gender, not effectiveGender(), whose fallback "F" would hide a missing value;
  // that case must reach the warning picture.
  if (gender == u"M") return folder + QStringLiteral("male_avatar.png");
  if (gender == u"F") return folder + QStringLiteral("female_avatar.png");
  return folder + QStringLiteral("user_warning_avatar.png");
}

}  // namespace vx
