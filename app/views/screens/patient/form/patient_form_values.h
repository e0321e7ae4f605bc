#pragma once

// What the patient form reads from and writes into a patient record, without widgets: the
// fields' first values, the date bounds, and the record a save sends.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "data_layer/models/patient.h"
#include "data_layer/models/preference.h"
#include "utils/timestamp.h"

namespace vx::views::patient_form {

// The form's field names (the service's attribute names, so that its field errors find them),
// in the order Tab moves through them.
inline const QString patientId = QStringLiteral("patient_id");
inline const QString firstName = QStringLiteral("first_name");
inline const QString middleName = QStringLiteral("middle_name");
inline const QString lastName = QStringLiteral("last_name");
inline const QString dob = QStringLiteral("dob");
inline const QString gender = QStringLiteral("gender");
inline const QString showGenderOptions = QStringLiteral("show_gender_options");
inline const QString genderSelectionOnGraphs = QStringLiteral("gender_selection_on_graphs");
inline const QString currentGenderIdentity = QStringLiteral("current_gender_identity");
inline const QString genderHormoneTherapy = QStringLiteral("gender_hormone_therapy");
inline const QString genderSurgeries = QStringLiteral("gender_surgeries");
inline const QString phone = QStringLiteral("phone");
inline const QString email = QStringLiteral("email");
inline const QString address1 = QStringLiteral("address1");
inline const QString address2 = QStringLiteral("address2");
inline const QString address3 = QStringLiteral("address3");
inline const QString city = QStringLiteral("city");
inline const QString state = QStringLiteral("state");
inline const QString postal = QStringLiteral("postal");
inline const QString country = QStringLiteral("country");
inline const QString custom = QStringLiteral("custom");
inline const QString skinTone = QStringLiteral("skin_tone");

QStringList fieldOrder();

// The settings the form cannot be shown without.
inline const QString customFieldNameSetting = QStringLiteral("custom_field_name");
inline const QString defaultSkinToneSetting = QStringLiteral("default_skin_tone");

// The oldest and newest birth date the form takes: now minus 130 years of 365 days, and now.
struct DateBounds {
  Timestamp min;
  Timestamp max;
};
DateBounds dateBounds(TimePoint now);
inline constexpr std::chrono::seconds maxAge{4'099'680'000};

// A birth date is a calendar day, held as midnight UTC of that day.
std::optional<QDate> birthDay(const Patient& patient);
Timestamp birthTimestamp(QDate day);

// The skin tone switch starts on ("dark") for a new patient when the clinic's default is dark,
// for a stored one when its record says so.
bool skinToneStartsDark(const Patient& patient, const std::optional<QString>& defaultSkinTone);

// The form's length check: a text longer than `length` fails with "Value must have a length
// less than or equal to " and the number; none and the empty text pass.
std::function<std::optional<QString>(const QVariant&)> atMost(int length);

// The record to send: `base` with the form's values written in. A text field that is not in
// `values` (the extended gender texts while hidden) keeps the record's value; the two flags are
// "Y" when ticked and "N" otherwise or when not in the form; an empty text is sent as none.
Patient patientFromForm(Patient base, const QVariantMap& values);

// "Patient created successfully." or "Patient updated successfully.".
QString savedMessage(bool created);

}  // namespace vx::views::patient_form
