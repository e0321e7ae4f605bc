#pragma once

// The tenant settings the benchmarks analyse with: every built-in setting at its default.

#include "core/tenant_preferences/nimbrel_tenant_preferences.h"
#include "data_layer/models/preference.h"

namespace vx::bench {

inline TenantPreferences tenantDefaults() {
  TenantPreferences prefs;
  for (const auto& entry : NimbrelTenantPreferences::builtIn()) {
    Preference p;
    p.name = entry.name;
    p.value = entry.defaultValue;
    prefs[entry.name] = p;
  }
  return prefs;
}

}  // namespace vx::bench
