#pragma once

#include <QString>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/preference.h"
#include "state/state.h"

namespace vx::providers {

// The tenant's settings: setting name to its record. Look a name up and use the record's value
// (some readers fall back to its default value); a name that is not in the map reads as none.
using DatabasePreferencesMap = std::shared_ptr<const TenantPreferences>;

// The tenant preference map, loaded from the cloud service (one page of up to 1000 records) and
// replaced whole on reload. Its one write path, updateValue, changes an entry of the published map
// in place, so every later reader sees the new value at once, even when no watcher is told.
class DatabasePreferences : public state::AsyncNotifier<DatabasePreferencesMap> {
public:
  static constexpr qint64 pageSize = 1000;

  // Each listed record in the order received sets the entry of its name (so the last of two equal
  // names stays). Fails with JsonTypeError when a listed record has no name.
  QCoro::Task<DatabasePreferencesMap> build(state::Ref ref);

  // Gives the setting `name` the value and saves it. Does nothing while no map is loaded (or its
  // load failed) and when the map has no record of that name: settings are not created here. The
  // map's entry changes before the save; once saved, and unless `silent`, the same map is
  // published again, which tells every watcher. A failed save puts the previous record back into
  // the map, publishes the map again unless `silent` (so that views show the stored value) and
  // passes the error on.
  QCoro::Task<> updateValue(QString name, std::optional<QString> value, bool silent = false);
};

inline const auto databasePreferencesProvider =
    state::asyncProvider<DatabasePreferences>("databasePreferencesProvider", state::Lifetime::released);

}  // namespace vx::providers
