#pragma once

#include <memory>

#include "providers/extensions/export_delegate.h"
#include "state/state.h"

namespace vx::providers {

// The export delegate of the body-reference view: US Letter pages with 72-point margins. One
// delegate for each life of the provider; the reference view registers its export frame with it
// and the print, save and e-mail actions export through it.
class BodyReferenceExportDelegate : public state::Notifier<std::shared_ptr<ExportDelegate>> {
public:
  std::shared_ptr<ExportDelegate> build(state::Ref) {
    return std::make_shared<ExportDelegate>(ExportPageFormat::letter());
  }
};

inline const auto bodyReferenceExportDelegateProvider =
    state::valueProvider<BodyReferenceExportDelegate>("bodyReferenceExportDelegateProvider", state::Lifetime::released);

}  // namespace vx::providers
