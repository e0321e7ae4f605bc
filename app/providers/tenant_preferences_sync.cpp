/*
 * Runs the tenant settings sync and passes the date format it reports to the container's
 * date-format provider.
 */
#include "providers/tenant_preferences_sync.h"

#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "providers/preferred_date_formatter_provider.h"
#include "state/provider_container.h"

namespace vx::providers {

QCoro::Task<bool> syncTenantPreferences(state::ProviderContainer& container) {
  // The callback captures this pointer by value and uses the caller's container through it.
  state::ProviderContainer* target = &container;
  auto syncing = NimbrelTenantPreferences::sync([target](std::optional<QString> dateFormat) {
    target->notifier(preferredDateFormatterProvider).setFromPreference(std::move(dateFormat));
  });
  const bool synced = co_await syncing;
  co_return synced;
}

}  // namespace vx::providers
