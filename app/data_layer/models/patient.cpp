#include "data_layer/models/patient.h"

#include <cmath>

namespace vx {

QString Patient::fullRealName() const {
  QString name = firstName.value_or(QString());
  if (middleName) name += QLatin1Char(' ') + *middleName;
  if (lastName) name += QLatin1Char(' ') + *lastName;
  return name;
}

QString Patient::fullName() const { return anonymousNickname ? *anonymousNickname : fullRealName(); }

QString Patient::displayName() const {
  if (anonymousNickname) return *anonymousNickname;
  QString name = firstName.value_or(QString());
  if (lastName) name += QLatin1Char(' ') + *lastName;
  return name;
}

QString Patient::effectiveGender() const {
  if (showGenderOptions == u"Y" && genderSelectionOnGraphs == u"Y" && graphEffectiveGender)
    return *graphEffectiveGender;
  if (gender) return *gender;
  return QStringLiteral("F");
}

double Patient::ageAtDate(TimePoint date) const {
  const TimePoint born = dob ? *dob : clock().now();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(date - born);  // toward zero
  return static_cast<double>(seconds.count()) / 31557600.0;
}

int Patient::age() const { return static_cast<int>(std::trunc(ageAtDate(clock().now()))); }

}  // namespace vx
