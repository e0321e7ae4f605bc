#pragma once

#include <QList>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/app_link.h"
#include "state/state.h"

namespace vx::providers {

// The links of the application menu (title and address), one page of at most 100.
class AppLinks : public state::AsyncNotifier<QList<AppLink>> {
public:
  QCoro::Task<QList<AppLink>> build(state::Ref ref);
  // The first held link whose title equals `title` exactly (case too), or none; also none while
  // no list is held (still loading, or failed). Never waits for the list.
  std::optional<AppLink> getAppLinkByTitle(const QString& title) const;
};

inline const auto appLinksProvider = state::asyncProvider<AppLinks>("appLinksProvider", state::Lifetime::released);

}  // namespace vx::providers
