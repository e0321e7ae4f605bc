/*
 * Reads the exam's settings from the tenant's preference map and gives them a type and, where
 * needed, a fallback. The per-mode readers build their key with modePreferenceName, so one suffix
 * serves source and Jing-Well alike, while the measurement scale has one key for both.
 */
#include "exam_flow/exam_preferences.h"

#include "utils/app_state_globals.h"

namespace vx::exam {

using providers::ExamMode;

providers::DatabasePreferencesMap loadedPreferences(state::ProviderContainer& container) {
  // Returned in place of a null pointer, so callers can dereference the result without a check.
  static const auto none = std::make_shared<const TenantPreferences>();
  const auto loaded = container.read(providers::databasePreferencesProvider);
  const auto* map = loaded.valueOrNull();
  return map && *map ? *map : none;
}

QString modePreferenceName(ExamMode mode, const QString& suffix) {
  // Every mode but source gets the Jing-Well prefix, ExamMode::screening included.
  return (mode == ExamMode::source ? QStringLiteral("source_") : QStringLiteral("jing_well_")) + suffix;
}

bool fullScale(const TenantPreferences& preferences) {
  // An unset setting compares unequal to the text, so it counts as not full scale.
  return settingText(preferences, QStringLiteral("measurement_scale")) == QStringLiteral("200");
}

QString measurementOrder(const TenantPreferences& preferences, ExamMode mode) {
  return settingText(preferences, modePreferenceName(mode, QStringLiteral("measurement_order"))).value_or(QString());
}

int timedSeconds(const TenantPreferences& preferences, ExamMode mode) {
  constexpr int unset = 5;
  const auto value =
      settingText(preferences, modePreferenceName(mode, QStringLiteral("measurement_method_timed_seconds")));
  if (!value) return unset;
  bool ok = false;
  // " 10 " gives 10 and "0" stays 0, while "7.5" and an empty text clear ok and give 5. Without ok
  // a bad text would read as 0, which means no countdown.
  const int seconds = value->trimmed().toInt(&ok);
  return ok ? seconds : unset;
}

std::optional<QString> retestSplits(const TenantPreferences& preferences, ExamMode mode) {
  return settingText(preferences, modePreferenceName(mode, QStringLiteral("retest_splits")));
}

PressureWindow examPressureWindow(const TenantPreferences& preferences, ExamMode mode) {
  const QString level =
      settingText(preferences, modePreferenceName(mode, QStringLiteral("measurement_target_pressure")))
          .value_or(QStringLiteral("mid"));
  // value() gives 0 for a key the map lacks, so the default bounds of PressureWindow do not apply
  // here.
  const QMap<QString, int> bounds = getPressureValuesFromLevel(level);
  return PressureWindow{bounds.value(QStringLiteral("low")), bounds.value(QStringLiteral("high"))};
}

}  // namespace vx::exam
