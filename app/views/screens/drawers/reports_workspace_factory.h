#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "providers/extensions/settable_notifier.h"
#include "state/state.h"
#include "views/router/route_table.h"

class QWidget;

namespace vx::views {

// Builds the reports workspace inside the reports drawer: given the drawer's close operation
// (the workspace's Cancel runs it), the drawer route's query ("selected-date", "selected-exam")
// and the parent.
using ReportsWorkspaceFactory =
    std::function<QWidget*(std::function<void()> close, const QueryParameters& query, QWidget* parent)>;
using ReportsWorkspaceFactoryHandle = std::shared_ptr<const ReportsWorkspaceFactory>;

// The workspace the reports drawer shows, registered by the reports screens; none until then,
// and the drawer's body stays empty.
class ReportsWorkspaceRegistry : public providers::SettableNotifier<ReportsWorkspaceFactoryHandle> {
public:
  ReportsWorkspaceFactoryHandle build(state::Ref) { return nullptr; }
};

inline const auto reportsWorkspaceFactoryProvider =
    state::valueProvider<ReportsWorkspaceRegistry>("reportsWorkspaceFactoryProvider", state::Lifetime::kept);

}  // namespace vx::views
