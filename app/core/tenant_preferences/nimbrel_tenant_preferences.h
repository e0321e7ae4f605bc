#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data_layer/models/preference.h"

namespace vx {

// One built-in tenant setting: its name and its default value.
struct NimbrelPreference {
  QString name;
  QString defaultValue;
};

// The measurement calculation settings of one exam method.
struct MeasurementCalcSettings {
  QString calcType;  // "proportional" or "fixed"
  int normalRangeValue = 15;
  int splitValue = 25;
  bool operator==(const MeasurementCalcSettings&) const = default;
};

// The tenant settings the application knows: the built-in list of names with defaults, and the
// readers of a tenant's settings map. Holds no state.
class NimbrelTenantPreferences {
public:
  // The 58 built-in settings, in the order missing ones are created.
  static const std::vector<NimbrelPreference>& builtIn();

  // The value of a setting as stored: none when the map has no record of that name or the record
  // has no value.
  static const std::optional<QString>& storedValue(const QString& name, const TenantPreferences& prefs);

  // The value of a setting, or its built-in default when the map has no record of that name or the
  // record has no value. A name outside the built-in list has no default: MissingValueError.
  static QString fromPrefs(const QString& name, const TenantPreferences& prefs);

  // The calculation settings of an exam method: the "source_..." settings for "source", the
  // "jing_well_..." settings for every other method. Absent settings give ("proportional", 15, 25);
  // a split or normal-range value that is not a whole number raises NumberFormatError.
  static MeasurementCalcSettings measurementCalcSettings(const TenantPreferences& prefs, const QString& method);
};

}  // namespace vx
