/*
 * Loads and stores the per-machine EAM flag and keeps the published value and the raw flag
 * provider in step with the store.
 */
#include "providers/eam_enabled_provider.h"

#include "providers/local_boolean_preference_provider.h"
#include "utils/app_preference.h"

namespace vx::providers {

QCoro::Task<bool> EamEnabled::build(state::Ref) { co_return AppPreference::get(prefs::eamEnabled).value_or(false); }

QCoro::Task<> EamEnabled::set(bool enabled) {
  const state::Ref r = ref();
  state::ProviderContainer& container = r.container();
  if (!AppPreference::set(prefs::eamEnabled, enabled))
    throw PreferenceError("the per-machine store did not accept preference_eam_enabled");
  // A released provider publishes nothing, but the raw flag is still invalidated below because the
  // store has changed.
  if (r.alive()) setData(enabled);
  container.invalidate(localBooleanPreferenceProvider(prefs::eamEnabled.key()));
  co_return;
}

QCoro::Task<> EamEnabled::toggle() {
  const auto& current = state();
  if (current.hasError() || !current.hasValue()) co_return;
  auto change = set(!current.value());
  co_await std::move(change);
}

}  // namespace vx::providers
