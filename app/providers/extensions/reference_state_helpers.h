#pragma once

#include <QString>
#include <memory>

#include "data_layer/models/patient.h"
#include "state/state.h"

namespace vx::providers {

// The record an async notifier of the reference screens holds, or nullptr while it holds none
// (first build running, or failed).
template <class T>
const T* heldRecord(const state::AsyncValue<std::shared_ptr<const T>>& current) {
  if (current.hasError()) return nullptr;
  const std::shared_ptr<const T>* record = current.valueOrNull();
  return record ? record->get() : nullptr;
}

// How the reference pictures name the patient: the chart gender ("M" when the patient has none),
// the gender word of the whole-meridian and chart pictures ("Male" only for "M") and the skin
// ("Dark" only for skin tone "dark").
inline QString chartGender(const std::shared_ptr<const Patient>& patient) {
  return patient && patient->gender ? *patient->gender : QStringLiteral("M");
}
inline QString genderWord(const std::shared_ptr<const Patient>& patient) {
  return patient && patient->gender == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female");
}
inline QString skinWord(const std::shared_ptr<const Patient>& patient) {
  return patient && patient->skinTone == QLatin1String("dark") ? QStringLiteral("Dark") : QStringLiteral("Light");
}

}  // namespace vx::providers
