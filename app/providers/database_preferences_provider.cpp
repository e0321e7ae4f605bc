#include "providers/database_preferences_provider.h"

#include <exception>

#include "utils/json.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

QCoro::Task<DatabasePreferencesMap> DatabasePreferences::build(state::Ref) {
  Preference blank;
  auto request = blank.fetchMany(pageSize);
  const data::SearchResult<Preference> page = co_await std::move(request);
  // Made mutable: updateValue changes entries of the published map in place.
  auto map = std::make_shared<TenantPreferences>();
  for (const Preference& preference : page.resources) {
    if (!preference.name) throw JsonTypeError("type error: a listed preference has no name");
    (*map)[*preference.name] = preference;
  }
  co_return map;
}

QCoro::Task<> DatabasePreferences::updateValue(QString name, std::optional<QString> value, bool silent) {
  const auto& current = state();
  if (current.hasError() || !current.hasValue()) co_return;
  // The published map was made mutable by build (above); this is its one writer.
  const auto map = std::const_pointer_cast<TenantPreferences>(*current.valueOrNull());
  const auto entry = map->find(name);
  if (entry == map->end() || !entry->second) co_return;

  const Preference previous = *entry->second;
  const Preference updated = previous.copyWith(std::move(value));
  entry->second = updated;
  state::Ref r = ref();
  std::exception_ptr refused;
  try {
    Preference request = updated;
    auto save = request.update();
    co_await std::move(save);
  } catch (...) {
    // Unless another write replaced the entry meanwhile, the map shows the stored value again.
    const auto again = map->find(name);
    if (again != map->end() && again->second == updated) again->second = previous;
    refused = std::current_exception();
  }
  if (refused) {
    // The watchers show the stored value again (the controls flipped by the user among them).
    if (!silent && r.alive()) {
      const DatabasePreferencesMap* held = state().valueOrNull();
      if (held && held->get() == map.get()) setData(map);
    }
    std::rethrow_exception(refused);
  }
  if (silent || !r.alive()) co_return;
  // Only while the state still holds this map: a reload may have replaced it.
  const DatabasePreferencesMap* held = state().valueOrNull();
  if (held && held->get() == map.get()) setData(map);
}

}  // namespace vx::providers
