#pragma once

#include <QString>
#include <optional>

#include "state/state.h"

namespace vx::providers {

// The id of the report template last opened in the template editor (not a default one), or none.
// Kept for the run; a login does not reset it.
class LastOpenedReportTemplate : public state::Notifier<std::optional<QString>> {
public:
  std::optional<QString> build(state::Ref) { return std::nullopt; }
  void set(std::optional<QString> templateId) { setState(std::move(templateId)); }
};

inline const auto lastOpenedReportTemplateProvider =
    state::valueProvider<LastOpenedReportTemplate>("lastOpenedReportTemplateProvider", state::Lifetime::kept);

}  // namespace vx::providers
