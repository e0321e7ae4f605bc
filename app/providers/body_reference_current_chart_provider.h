#pragma once

#include <QString>

#include "state/state.h"

namespace vx::providers {

// The chart shown on the reference screen's chart tab; its charts menu sets it.
class BodyReferenceCurrentChart : public state::Notifier<QString> {
public:
  QString build(state::Ref) { return QStringLiteral("Group Points"); }
  void set(QString chart) { setState(std::move(chart)); }
};

inline const auto bodyReferenceCurrentChartProvider =
    state::valueProvider<BodyReferenceCurrentChart>("bodyReferenceCurrentChartProvider", state::Lifetime::released);

}  // namespace vx::providers
