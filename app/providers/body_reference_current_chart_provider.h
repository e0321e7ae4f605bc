#pragma once

#include <QString>

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// The chart shown on the reference screen's chart tab; its charts menu sets it.
class BodyReferenceCurrentChart : public SettableNotifier<QString> {
public:
  QString build(state::Ref) { return QStringLiteral("Group Points"); }
};

inline const auto bodyReferenceCurrentChartProvider =
    state::valueProvider<BodyReferenceCurrentChart>("bodyReferenceCurrentChartProvider", state::Lifetime::released);

}  // namespace vx::providers
