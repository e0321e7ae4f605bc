#pragma once

#include <qcoro/qcorotask.h>

namespace vx::state {
class ProviderContainer;
}

namespace vx::providers {

// The start-up sync of the tenant settings with the built-in list (NimbrelTenantPreferences::
// sync), the stored date format going to the preferred-date-format provider of `container`,
// which must outlive the sync. True when the settings were brought in line; never throws.
QCoro::Task<bool> syncTenantPreferences(state::ProviderContainer& container);

}  // namespace vx::providers
