/*
 * Gives exam modes their two text forms, makes the base record for a state change and hashes the
 * whole record. qHash folds the fields one after another through combine, with helpers for
 * optionals, meridians and timestamps, so the order of the calls is part of the result. A field
 * hashed here must also take part in the record's equality, or equal records could hash
 * differently.
 */
#include "providers/data/new_exam_provider_data.h"

#include <QHashFunctions>
#include <functional>

namespace vx::providers {

// Qt's hashes beside the record hashes declared in this namespace.
using ::qHash;

namespace {

std::size_t combine(std::size_t seed, std::size_t hash) {
  // The shifted seed makes the result depend on the order of the parts; unsigned overflow simply
  // wraps.
  return seed ^ (hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <class T>
std::size_t optionalHash(const std::optional<T>& value) {
  // None gives 0, while a held value is mixed with seed 1, even when its own hash is 0.
  return value ? combine(1, qHash(*value)) : 0;
}

std::size_t meridianHash(const Meridian& m) {
  return qHashMulti(0, m.placed, m.left, m.right, m.measuredState, m.state, m.name, m.treated, m.eamForced);
}

std::size_t timestampHash(const std::optional<Timestamp>& t) {
  if (!t) return 0;
  // The instant is counted in UTC, and the seed 2 or 3 adds whether the timestamp itself is in
  // UTC.
  return combine(t->isUtc() ? 2 : 3, std::hash<long long>{}(t->toUtc().time_since_epoch().count()));
}

}  // namespace

QString examModeText(ExamMode mode) {
  switch (mode) {
    case ExamMode::source: return QStringLiteral("ExamMode.source");
    case ExamMode::jingWell: return QStringLiteral("ExamMode.jingWell");
    case ExamMode::screening: return QStringLiteral("ExamMode.screening");
  }
  return {};
}

QString examModeImageWord(ExamMode mode) {
  switch (mode) {
    case ExamMode::source: return QStringLiteral("Source");
    case ExamMode::jingWell: return QStringLiteral("JingWell");
    case ExamMode::screening: return QStringLiteral("Screening");
  }
  return {};
}

NewExamProviderData NewExamProviderData::copy() const {
  NewExamProviderData next = *this;
  // These four fields do not carry over, so a caller that wants to keep the probe or the elapsed
  // time must set it again on the result.
  next.probeVolume = fixedVolume;
  next.voiceVolume = fixedVolume;
  next.currentProbe.reset();
  next.millisecondsElapsedOnMeasurement = 0;
  return next;
}

std::size_t qHash(const NewExamProviderData& d, std::size_t seed) {
  std::size_t h = combine(seed, std::hash<const char*>{}("NewExamProviderData"));
  const auto add = [&h](std::size_t part) { h = combine(h, part); };
  add(std::size_t(d.currentMode));
  add(qHash(d.onScreeningMode));
  add(qHash(d.beginningExam));
  add(qHash(d.probeVolume));
  add(qHash(d.voiceVolume));
  // The address is hashed, not the device, which matches the identity comparison of shared
  // pointers and accepts null.
  add(std::hash<const void*>{}(d.currentProbe.get()));
  add(std::hash<const void*>{}(d.referenceImage.get()));
  add(qHash(d.onRightSide));
  add(qHash(d.measurementValues));
  add(qHash(d.pressureValues));
  add(qHash(d.millisecondsElapsedOnMeasurement));
  add(timestampHash(d.measurementStartTime));
  add(std::hash<const void*>{}(d.meridiansFocusNode.get()));
  add(std::hash<const void*>{}(d.formKey.get()));
  add(optionalHash(d.currentTextfield));
  add(qHash(d.isLastField));
  add(std::hash<const void*>{}(d.currentExam.get()));
  std::size_t retest = std::size_t(d.meridiansToRetest.size());
  for (const Meridian& m : d.meridiansToRetest) retest = combine(retest, meridianHash(m));
  add(retest);
  add(qHash(d.retestingSplits));
  add(optionalHash(d.connectingToDeviceId));
  // No map leaves 0, whereas an empty map gives combine(1, 0), which is not 0. The map iterates in
  // key order, so equal maps fold alike.
  std::size_t values = 0;
  if (d.inputFieldValues) {
    values = combine(1, d.inputFieldValues->size());
    for (const auto& [key, value] : *d.inputFieldValues)
      values = combine(combine(values, qHash(key)), optionalHash(value));
  }
  add(values);
  add(qHash(d.isProbesListPopover));
  add(qHash(d.isClosingProbesListPopover));
  add(optionalHash(d.showingDevicesPreferences));
  add(optionalHash(d.prevConnectedDeviceId));
  add(qHash(d.updatingProbeName));
  add(optionalHash(d.currentPointName));
  return h;
}

}  // namespace vx::providers
