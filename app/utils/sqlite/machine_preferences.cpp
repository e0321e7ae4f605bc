#include "utils/sqlite/machine_preferences.h"

#include "platform/platform_services.h"

namespace vx::machine_preferences {

QString read(const char* key) {
  auto* registry = platform::services();
  auto* store = registry ? registry->keyValueStore() : nullptr;
  if (!store) return {};
  const auto value = store->value(QString::fromLatin1(key));
  return value ? value->toString() : QString();
}

void write(const char* key, const QString& value) {
  auto* registry = platform::services();
  auto* store = registry ? registry->keyValueStore() : nullptr;
  if (store) store->setValue(QString::fromLatin1(key), value);
}

}  // namespace vx::machine_preferences
