#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "state/state.h"

namespace vx::providers {

// The treatment option whose suggested points the graphing screen shows ("basic", "advanced",
// "expert", "auricular points", "back shu" or "divergent"), kept as the clinic's default in the
// tenant setting "default_treatment_method". Watches the tenant preference map.
class CurrentGraphingTreatmentOption : public state::AsyncNotifier<QString> {
public:
  static inline const QString preferenceName = QStringLiteral("default_treatment_method");

  // The stored value of the setting, unchanged; "basic" when the setting or its value is missing.
  // A failed load of the map fails the build.
  QCoro::Task<QString> build(state::Ref ref);
  // Publishes the option at once, then saves it silently (no watcher of the map rebuilds) without
  // waiting for the save.
  QCoro::Task<> set(QString option);
};

inline const auto currentGraphingTreatmentOptionProvider = state::asyncProvider<CurrentGraphingTreatmentOption>(
    "currentGraphingTreatmentOptionProvider", state::Lifetime::released);

}  // namespace vx::providers
