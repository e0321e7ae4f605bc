#pragma once

#include <QString>
#include <optional>

#include "utils/clock.h"

namespace vx {

// One patient of the clinic (resource "patients"): names, birth date, the gender settings the
// graphs use, contact data and flags. Also computes the display names, the age and the gender the
// analysis uses.
struct Patient {
  std::optional<QString> id;
  std::optional<TimePoint> createdAt;
  std::optional<TimePoint> updatedAt;
  std::optional<TimePoint> deletedAt;
  std::optional<QString> lastEditedBy;

  std::optional<QString> firstName;
  std::optional<QString> middleName;
  std::optional<QString> lastName;
  std::optional<QString> anonymousNickname;
  std::optional<TimePoint> dob;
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
  std::optional<TimePoint> dobNotifyExpiration;
  std::optional<QString> profilePictureCoords;
  std::optional<QString> showGenderOptions;  // "Y" or "N"
  std::optional<QString> currentGenderIdentity;
  std::optional<QString> genderHormoneTherapy;
  std::optional<QString> genderSurgeries;
  std::optional<QString> graphEffectiveGender;     // "M" or "F"
  std::optional<QString> genderSelectionOnGraphs;  // "Y" or "N"
  std::optional<TimePoint> lastOpenedAt;

  bool operator==(const Patient&) const = default;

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
};

}  // namespace vx
