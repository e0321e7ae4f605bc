#pragma once

#include <QList>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "utils/clock.h"
#include "utils/timestamp.h"

namespace vx {

class Exam;
class Note;
class PatientAttachment;
class PatientChiefComplaint;
class PatientInteraction;
class PatientLocationIndication;
class TreatmentPlan;

// The id of the service's sample patient, which has its own avatar picture.
inline constexpr const char* kSamplePatientId = "019d2ba8-b5ff-72df-98e2-dc03945bba60";

// One patient of the clinic (resource "patients"): names, birth date, the gender settings the
// graphs use, contact data and flags, and, when a fetch includes them, the patient's related
// records. Also computes the display names, the age and the gender the analysis uses.
class Patient : public data::JsonApiRecord<Patient> {
public:
  Patient();

  std::optional<QString> firstName;
  std::optional<QString> middleName;
  std::optional<QString> lastName;
  std::optional<QString> anonymousNickname;
  std::optional<Timestamp> dob;
  std::optional<QString> gender;  // "M" or "F"
  std::optional<QString> mugshotUuid;
  std::optional<bool> mugshotFileExistsOnCloud;
  std::optional<QString> skinTone;  // "dark" or "light"
  std::optional<QString> patientId;
  std::optional<int> examsCount;
  std::optional<QString> address1;
  std::optional<QString> address2;
  std::optional<QString> address3;
  std::optional<QString> city;
  std::optional<QString> state;
  std::optional<QString> postal;
  std::optional<QString> country;
  std::optional<QString> phone;
  std::optional<QString> email;
  std::optional<QString> custom;
  std::optional<bool> isActive = true;
  std::optional<QString> warnings;
  std::optional<bool> followupNeeded = false;
  std::optional<Timestamp> dobNotifyExpiration;
  std::optional<QString> profilePictureCoords;
  std::optional<QString> showGenderOptions;  // "Y" or "N"
  std::optional<QString> currentGenderIdentity;
  std::optional<QString> genderHormoneTherapy;
  std::optional<QString> genderSurgeries;
  std::optional<QString> graphEffectiveGender;  // "M" or "F"
  std::optional<QString> genderSelectionOnGraphs;  // "Y" or "N"
  std::optional<Timestamp> lastOpenedAt;

  // Relations, present when a fetch included them. The photo record, which has no record class
  // of its own yet, is kept as the service sent it.
  std::optional<QList<PatientAttachment>> attachments;
  std::optional<QList<PatientChiefComplaint>> chiefComplaints;
  std::optional<QList<Exam>> exams;
  std::optional<QList<PatientInteraction>> interactions;
  std::optional<QList<PatientLocationIndication>> locationIndications;
  std::optional<QList<Note>> notes;
  Json mugshot;  // a patient-mugshots record, as the service sent it
  std::optional<QList<TreatmentPlan>> treatmentPlans;

  static auto fields() {
    using data::field;
    return std::tuple_cat(
        data::baseFields<Patient>(),
        std::make_tuple(
            field<Patient>("first_name", &Patient::firstName), field<Patient>("middle_name", &Patient::middleName),
            field<Patient>("last_name", &Patient::lastName),
            field<Patient>("anonymous_nickname", &Patient::anonymousNickname), field<Patient>("dob", &Patient::dob),
            field<Patient>("gender", &Patient::gender), field<Patient>("mugshot_uuid", &Patient::mugshotUuid),
            field<Patient>("mugshot_exists_on_disk", &Patient::mugshotFileExistsOnCloud),
            field<Patient>("skin_tone", &Patient::skinTone), field<Patient>("patient_id", &Patient::patientId),
            field<Patient>("exams_count", &Patient::examsCount), field<Patient>("address1", &Patient::address1),
            field<Patient>("address2", &Patient::address2), field<Patient>("address3", &Patient::address3),
            field<Patient>("city", &Patient::city), field<Patient>("state", &Patient::state),
            field<Patient>("postal", &Patient::postal), field<Patient>("country", &Patient::country),
            field<Patient>("phone", &Patient::phone), field<Patient>("email", &Patient::email),
            field<Patient>("custom", &Patient::custom), field<Patient>("is_active", &Patient::isActive),
            field<Patient>("warnings", &Patient::warnings), field<Patient>("followup_needed", &Patient::followupNeeded),
            field<Patient>("dob_notify_expiration", &Patient::dobNotifyExpiration),
            field<Patient>("profile_picture_coords", &Patient::profilePictureCoords),
            field<Patient>("show_gender_options", &Patient::showGenderOptions),
            field<Patient>("current_gender_identity", &Patient::currentGenderIdentity),
            field<Patient>("gender_hormone_therapy", &Patient::genderHormoneTherapy),
            field<Patient>("gender_surgeries", &Patient::genderSurgeries),
            field<Patient>("graph_effective_gender", &Patient::graphEffectiveGender),
            field<Patient>("gender_selection_on_graphs", &Patient::genderSelectionOnGraphs),
            field<Patient>("last_opened_at", &Patient::lastOpenedAt)),
        std::make_tuple(field<Patient>("attachments", &Patient::attachments),
                        field<Patient>("chief-complaints", &Patient::chiefComplaints),
                        field<Patient>("exams", &Patient::exams),
                        field<Patient>("interactions", &Patient::interactions),
                        field<Patient>("location-indications", &Patient::locationIndications),
                        field<Patient>("notes", &Patient::notes), field<Patient>("mugshot", &Patient::mugshot),
                        field<Patient>("treatment-plans", &Patient::treatmentPlans)));
  }

  // Defined where the related records are complete.
  bool operator==(const Patient&) const;

  // A patient holding only its id (no defaults): what a relationship sends of its owner.
  static Patient withIdOnly(QString patientId);

  // POST of the non-null fields. With `ignoreWarning` the server skips its duplicate check. When
  // the server answers with its duplicate check ({"can_continue", "message"}), that object is the
  // result and the patient was not stored (the record keeps no id); otherwise the result is null.
  template <class Access = data::CloudAccess>
  QCoro::Task<std::optional<Json>> create(bool ignoreWarning = false) {
    data::requireCloudAccess<Access>();
    return createRequest(ignoreWarning);
  }
  // PATCH of every field, nulls included; same result rule as create.
  template <class Access = data::CloudAccess>
  QCoro::Task<std::optional<Json>> update(bool ignoreWarning = false) {
    data::requireCloudAccess<Access>();
    return updateRequest(ignoreWarning);
  }
  // PATCH of only the attributes that differ from `before` (a record holding just some fields
  // changes just those on the server); same result rule as create.
  template <class Access = data::CloudAccess>
  QCoro::Task<std::optional<Json>> updateChanges(Patient before, bool ignoreWarning = false) {
    data::requireCloudAccess<Access>();
    return updateChangesRequest(std::move(before), ignoreWarning);
  }
  template <class Access = data::CloudAccess>
  QCoro::Task<Patient> fetchById(QString patientId, QStringList include = {}) {
    data::requireCloudAccess<Access>();
    return fetchByIdRequest(std::move(patientId), std::move(include));
  }
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<Patient>> fetchMany(qint64 pageSize, QString sortBy, Json filters = Json::object(),
                                                     std::optional<qint64> page = std::nullopt) {
    data::requireCloudAccess<Access>();
    return fetchManyRequest(pageSize, std::move(sortBy), std::move(filters), std::move(page));
  }
  // The most recently opened patient, if any.
  template <class Access = data::CloudAccess>
  QCoro::Task<std::optional<Patient>> fetchLastPatient() {
    data::requireCloudAccess<Access>();
    return fetchLastPatientRequest();
  }
  // Asks the server to clear the anonymous nicknames whose time has run out. False when the
  // reply is a list, true when it is an object.
  template <class Access = data::CloudAccess>
  QCoro::Task<bool> expireAnonymousNicknames() {
    data::requireCloudAccess<Access>();
    return expireAnonymousNicknamesRequest();
  }

  // First, middle and last name, each present one after a blank (nothing trimmed).
  QString fullRealName() const;
  // The anonymous nickname when set, else fullRealName().
  QString fullName() const;
  // The anonymous nickname when set, else first and last name (never the middle name).
  QString displayName() const;
  // The gender the analysis and the normalisation use: the graph gender when the extended gender
  // options ask for it, else `gender`, else "F".
  QString effectiveGender() const;
  // Age in years (of 365.25 days) at `date`; not rounded, negative before the birth date. Without
  // a birth date the current time stands in for it.
  double ageAtDate(TimePoint date) const;
  // Whole years now, fraction cut off.
  int age() const;
  // The photo on the service when it exists there, else the gender's avatar picture.
  QString avatar() const;

protected:
  // The duplicate check's answer to a create.
  bool isAnswerWithoutRecord(const Json& reply) const override;

private:
  QCoro::Task<std::optional<Json>> createRequest(bool ignoreWarning);
  QCoro::Task<std::optional<Json>> updateRequest(bool ignoreWarning);
  QCoro::Task<std::optional<Json>> updateChangesRequest(Patient before, bool ignoreWarning);
  QCoro::Task<Patient> fetchByIdRequest(QString patientId, QStringList include);
  QCoro::Task<data::SearchResult<Patient>> fetchManyRequest(qint64 pageSize, QString sortBy, Json filters,
                                                            std::optional<qint64> page);
  QCoro::Task<std::optional<Patient>> fetchLastPatientRequest();
  QCoro::Task<bool> expireAnonymousNicknamesRequest();
};

}  // namespace vx

// The related records hold a Patient by value and Patient lists of them: all are complete after
// any of their headers is included.
#include "data_layer/models/exam.h"
#include "data_layer/models/note.h"  // and, through it, the treatment plan records
#include "data_layer/models/patient_attachment.h"
#include "data_layer/models/patient_chief_complaint.h"
#include "data_layer/models/patient_interaction.h"
#include "data_layer/models/patient_location_indication.h"
