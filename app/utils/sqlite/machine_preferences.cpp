/*
 * Catches std::exception around each AppPreference call, so a failed read gives the empty text and
 * a failed write is dropped.
 */
#include "utils/sqlite/machine_preferences.h"

namespace vx::machine_preferences {

QString read(PreferenceKey<QString> key) {
  try {
    return AppPreference::get(key).value_or(QString());
  } catch (const std::exception&) {
    return {};
  }
}

void write(PreferenceKey<QString> key, const QString& value) {
  try {
    AppPreference::set(key, value);
  } catch (const std::exception&) {}
}

}  // namespace vx::machine_preferences
