#pragma once

#include <QString>

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// The title of the graph tab open on the graphing screen ("Baseline", "Yin/Yang", "Horary",
// "Five Elements", ...); the graphing screen sets it.
class GraphingCurrentType : public SettableNotifier<QString> {
public:
  QString build(state::Ref) { return QStringLiteral("Baseline"); }
};

inline const auto graphingCurrentTypeProvider =
    state::valueProvider<GraphingCurrentType>("graphingCurrentTypeProvider", state::Lifetime::released);

}  // namespace vx::providers
