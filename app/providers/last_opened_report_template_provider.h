#pragma once

#include <QString>
#include <optional>

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"

namespace vx::providers {

// The id of the report template last opened in the template editor (not a default one), or none.
// Kept for the run; a login does not reset it.
class LastOpenedReportTemplate : public SettableNotifier<std::optional<QString>> {
public:
  std::optional<QString> build(state::Ref) { return std::nullopt; }
};

inline const auto lastOpenedReportTemplateProvider =
    state::valueProvider<LastOpenedReportTemplate>("lastOpenedReportTemplateProvider", state::Lifetime::kept);

}  // namespace vx::providers
