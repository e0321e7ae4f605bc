/*
 * Converts between a patient record and the values the form's fields hold. On the way in, birthDay
 * and skinToneStartsDark derive first values from the record; on the way out, patientFromForm
 * writes a map keyed by field name back over a copy of it. The functions keep no state, and the
 * current time is passed in.
 */
#include "views/screens/patient/form/patient_form_values.h"

#include <date/date.h>

#include "views/screens/patient/form/patient_form_strings.h"

namespace vx::views::patient_form {

// The unqualified names are the field keys of patient_form, not the labels of the same name in
// patient_form_strings.
QStringList fieldOrder() {
  return {patientId,
          firstName,
          middleName,
          lastName,
          dob,
          gender,
          showGenderOptions,
          genderSelectionOnGraphs,
          currentGenderIdentity,
          genderHormoneTherapy,
          genderSurgeries,
          phone,
          email,
          address1,
          address2,
          address3,
          city,
          state,
          postal,
          country,
          custom,
          skinTone};
}

// Leap days are not counted in the age, so the lower bound falls about a month later than the same
// calendar date 130 years ago.
DateBounds dateBounds(TimePoint now) {
  return {Timestamp::utc(now - std::chrono::duration_cast<TimePoint::duration>(maxAge)), Timestamp::utc(now)};
}

// A timestamp that is not UTC is read by its own wall clock, so a zone offset cannot move the
// birth date to a neighbouring day.
std::optional<QDate> birthDay(const Patient& patient) {
  if (!patient.dob) return std::nullopt;
  // Rounds down, not towards zero, which matters before 1970: 1969-12-31 18:00 is -6 hours, and
  // floor gives day -1 (1969-12-31), where truncation would give 1970-01-01.
  const auto days = date::floor<date::days>(
      patient.dob->isUtc() ? patient.dob->toUtc() : TimePoint(patient.dob->toLocal().time_since_epoch()));
  const date::year_month_day ymd{days};
  return QDate(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
}

// Needs a valid date; patientFromForm checks that before it calls. birthDay turns the result back
// into the same day.
Timestamp birthTimestamp(QDate day) {
  const date::sys_days d{date::year{day.year()} / unsigned(day.month()) / unsigned(day.day())};
  return Timestamp::utc(TimePoint(d));
}

// An absent default compares unequal to "dark", so the switch starts off. For a stored patient the
// default is never consulted.
bool skinToneStartsDark(const Patient& patient, const std::optional<QString>& defaultSkinTone) {
  if (!patient.id) return defaultSkinTone == QStringLiteral("dark");
  return patient.skinTone == QStringLiteral("dark");
}

namespace {

// Spaces are not trimmed, so a text of blanks alone is kept as it is.
std::optional<QString> textOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  const QString text = value.toString();
  if (text.isEmpty()) return std::nullopt;
  return text;
}

// A name missing from the map yields an invalid QVariant, whose toBool is false, hence "N".
QString flagOf(const QVariantMap& values, const QString& name) {
  return values.value(name).toBool() ? QStringLiteral("Y") : QStringLiteral("N");
}

}  // namespace

// The returned check holds its own copy of the limit. QString counts UTF-16 units, so an emoji
// outside the basic plane uses two of them.
std::function<std::optional<QString>(const QVariant&)> atMost(int length) {
  return [length](const QVariant& value) -> std::optional<QString> {
    if (value.isValid() && value.toString().size() > length)
      return QStringLiteral("Value must have a length less than or equal to ") + QString::number(length);
    return std::nullopt;
  };
}

Patient patientFromForm(Patient base, const QVariantMap& values) {
  const std::pair<const QString*, std::optional<QString> Patient::*> texts[] = {
      {&patientId, &Patient::patientId},
      {&firstName, &Patient::firstName},
      {&middleName, &Patient::middleName},
      {&lastName, &Patient::lastName},
      {&gender, &Patient::gender},
      {&currentGenderIdentity, &Patient::currentGenderIdentity},
      {&genderHormoneTherapy, &Patient::genderHormoneTherapy},
      {&genderSurgeries, &Patient::genderSurgeries},
      {&phone, &Patient::phone},
      {&email, &Patient::email},
      {&address1, &Patient::address1},
      {&address2, &Patient::address2},
      {&address3, &Patient::address3},
      {&city, &Patient::city},
      {&state, &Patient::state},
      {&postal, &Patient::postal},
      {&country, &Patient::country},
      {&custom, &Patient::custom},
  };
  // Presence in the map separates a field not shown from one that was emptied: the first leaves
  // the record alone, the second clears the member.
  for (const auto& [name, member] : texts)
    if (values.contains(*name)) base.*member = textOf(values.value(*name));
  // Follows the same rule as the texts: a missing key keeps the stored date, an invalid or empty
  // one removes it.
  if (values.contains(dob)) {
    const QDate day = values.value(dob).toDate();
    base.dob = day.isValid() ? std::optional<Timestamp>(birthTimestamp(day)) : std::nullopt;
  }
  base.showGenderOptions = flagOf(values, showGenderOptions);
  base.genderSelectionOnGraphs = flagOf(values, genderSelectionOnGraphs);
  // Written on every call, like the flags: without a value for the switch the record gets "light".
  base.skinTone = values.value(skinTone).toBool() ? QStringLiteral("dark") : QStringLiteral("light");
  return base;
}

QString savedMessage(bool created) {
  namespace s = patient_form_strings;
  // The qualified s::created is the text; the plain name is the bool parameter.
  return s::savedPrefix + (created ? s::created : s::updated) + s::savedSuffix;
}

}  // namespace vx::views::patient_form
