#pragma once

// The clinic's settings on the stand-in as the service keeps them for a new clinic: one record of
// each built-in tenant setting.

#include <map>
#include <optional>
#include <string>

#include "cloud_standin.h"
#include "core/tenant_preferences/nimbrel_tenant_preferences.h"

namespace vx::test {

// Puts the built-in tenant settings, with these values in place of their defaults (nullopt: the
// setting is left out); returns the record id of each setting put, by name.
inline std::map<std::string, std::string> putBuiltInPreferences(
    standin::CloudStandin& standin, const std::map<std::string, std::optional<std::string>>& overrides = {}) {
  std::map<std::string, std::string> ids;
  for (const NimbrelPreference& p : NimbrelTenantPreferences::builtIn()) {
    const std::string name = p.name.toStdString();
    std::string value = p.defaultValue.toStdString();
    if (const auto o = overrides.find(name); o != overrides.end()) {
      if (!o->second) continue;
      value = *o->second;
    }
    ids[name] =
        standin.put("api/v1", "preferences",
                    standin::Json{{"name", name}, {"value", value}, {"default_value", p.defaultValue.toStdString()}});
  }
  return ids;
}

}  // namespace vx::test
