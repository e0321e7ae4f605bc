#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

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
  static bool isBuiltIn(const QString& name);

  // Takes the stored value of "date_format" (none when the record has none) during a sync.
  using DateFormatSink = std::function<void(std::optional<QString>)>;
  // Brings the tenant's stored settings in line with the built-in list: reads them (one request
  // of up to 9999), creates each missing one in list order with value and default both the
  // built-in default, deletes each stored one the list does not know, and hands the stored
  // "date_format" to `setDateFormat`. Requests go one after the other; every creation and
  // deletion is logged. True when all of it succeeded; false at the first failure (a failed
  // request, a reply without page information), with what was done so far left in place.
  // Never throws. It must not run twice at once for one tenant.
  static QCoro::Task<bool> sync(DateFormatSink setDateFormat);

  // The value of a setting as stored: none when the map has no record of that name or the record
  // has no value.
  static std::optional<QString> storedValue(const QString& name, const TenantPreferences& prefs);

  // The value of a setting, or its built-in default when the map has no record of that name or the
  // record has no value. A name outside the built-in list has no default: MissingValueError.
  static QString fromPrefs(const QString& name, const TenantPreferences& prefs);

  // The calculation settings of an exam method: the "source_..." settings for "source", the
  // "jing_well_..." settings for every other method. Absent settings give ("proportional", 15, 25);
  // a split or normal-range value that is not a whole number raises NumberFormatError.
  static MeasurementCalcSettings measurementCalcSettings(const TenantPreferences& prefs, const QString& method);
};

}  // namespace vx
