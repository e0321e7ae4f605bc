/*
 * Reads the store anew on each build and watches no provider, so a changed flag shows only after a
 * rebuild.
 */
#include "providers/local_boolean_preference_provider.h"

#include "utils/app_preference.h"

namespace vx::providers {

QCoro::Task<std::optional<bool>> LocalBooleanPreference::build(state::Ref, const QString& key) {
  co_return AppPreference::get<bool>(key);
}

}  // namespace vx::providers
