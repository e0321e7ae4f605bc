#pragma once

#include <QString>
#include <optional>

#include "data_layer/models/preference.h"
#include "providers/data/new_exam_provider_data.h"
#include "providers/database_preferences_provider.h"
#include "state/state.h"

// How the exam reads the tenant's settings. A screening exam reads the settings of the mode it
// stands on (source or Jing-Well).
namespace vx::exam {

// The tenant settings as loaded now; an empty map while they load or failed.
providers::DatabasePreferencesMap loadedPreferences(state::ProviderContainer& container);

// The name of a per-mode setting: "source_" + `suffix` for source, "jing_well_" + `suffix` otherwise.
QString modePreferenceName(providers::ExamMode mode, const QString& suffix);

// "measurement_scale" is "200": values are shown and stored as the probe reads them; otherwise
// ("100") the screens show half a reading and store twice an entered value.
bool fullScale(const TenantPreferences& preferences);
// The measuring order of the mode, "pairs" or another word ("anatomical"); empty when missing.
QString measurementOrder(const TenantPreferences& preferences, providers::ExamMode mode);
// The countdown of the mode in whole seconds: the setting's integer, 5 when it is unset or not an
// integer; 0 or below means no countdown.
int timedSeconds(const TenantPreferences& preferences, providers::ExamMode mode);
// The retest setting of the mode ("never", "ask", "always"); none when missing.
std::optional<QString> retestSplits(const TenantPreferences& preferences, providers::ExamMode mode);

// The window of raw probe pressure in which a reading counts, both bounds included.
struct PressureWindow {
  int low = 0;
  int high = 255;
  bool contains(int pressure) const { return low <= pressure && pressure <= high; }
  bool operator==(const PressureWindow&) const = default;
};
// The window of the target-pressure level of the mode ("mid" when missing).
PressureWindow examPressureWindow(const TenantPreferences& preferences, providers::ExamMode mode);

// A reading as the form shows it: halved (remainder dropped) unless at full scale.
inline int shownReading(int reading, bool full) { return full ? reading : reading / 2; }

}  // namespace vx::exam
