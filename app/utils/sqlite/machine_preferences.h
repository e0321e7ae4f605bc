#pragma once

#include <QString>

#include "utils/app_preference.h"

// The per-machine keys the logger and the record cache read and write. The logger must not fail
// because the store does: these read and write through AppPreference and swallow its errors.
namespace vx::machine_preferences {

inline constexpr auto loggingTableKey = prefs::loggingTable;
inline constexpr auto tenantKey = prefs::tenant;

// The stored text, or the empty text when nothing (or no store) is there.
QString read(PreferenceKey<QString> key);
void write(PreferenceKey<QString> key, const QString& value);

}  // namespace vx::machine_preferences
