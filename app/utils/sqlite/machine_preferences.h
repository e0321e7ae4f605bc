#pragma once

#include <QString>

// The per-machine keys the logger and the record cache read and write, in one place.
namespace vx::machine_preferences {

inline constexpr const char* loggingTableKey = "preference_logging_table_key";
inline constexpr const char* tenantKey = "preference_tenant_key";

// The stored text, or the empty text when nothing (or no store) is there.
QString read(const char* key);
void write(const char* key, const QString& value);

}  // namespace vx::machine_preferences
