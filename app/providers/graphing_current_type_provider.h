#pragma once

#include <QString>

#include "state/state.h"

namespace vx::providers {

// The title of the graph tab open on the graphing screen ("Baseline", "Yin/Yang", "Horary",
// "Five Elements", ...); the graphing screen sets it.
class GraphingCurrentType : public state::Notifier<QString> {
public:
  QString build(state::Ref) { return QStringLiteral("Baseline"); }
  void set(QString type) { setState(std::move(type)); }
};

inline const auto graphingCurrentTypeProvider =
    state::valueProvider<GraphingCurrentType>("graphingCurrentTypeProvider", state::Lifetime::released);

}  // namespace vx::providers
