/*
 * Exposes one tenant preference as a provider and writes changes back through the preference map's
 * notifier.
 */
#include "providers/current_graphing_treatment_option_provider.h"

#include "providers/database_preferences_provider.h"
#include "utils/spawn.h"

namespace vx::providers {

QCoro::Task<QString> CurrentGraphingTreatmentOption::build(state::Ref ref) {
  // The watch ties this provider to later changes of the map, while the future below only waits
  // for its value.
  ref.watch(databasePreferencesProvider);
  auto next = ref.future(databasePreferencesProvider);
  const DatabasePreferencesMap map = co_await std::move(next);
  co_return settingText(*map, preferenceName).value_or(QStringLiteral("basic"));
}

QCoro::Task<> CurrentGraphingTreatmentOption::set(QString option) {
  setData(option);
  spawn(ref().notifier(databasePreferencesProvider).updateValue(preferenceName, option, true));
  co_return;
}

}  // namespace vx::providers
