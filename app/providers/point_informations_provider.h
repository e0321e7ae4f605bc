#pragma once

#include <QString>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data_layer/models/point_information.h"
#include "providers/extensions/shared_list.h"
#include "state/state.h"

namespace vx::providers {

// The texts of every acupuncture point (shared data, loaded once per run).
class PointInformations : public state::AsyncNotifier<SharedList<reference::PointInformation>> {
public:
  QCoro::Task<SharedList<reference::PointInformation>> build(state::Ref ref);

  // The loaded points whose additional info is exactly "Extra Meridian", in list order; empty
  // while nothing is loaded or after a failed load.
  SharedList<reference::PointInformation> extraMeridianPoints() const;
  // The first loaded point whose name equals `pointName` exactly; nullptr when none matches or
  // nothing is loaded (it never waits for the load).
  std::shared_ptr<const reference::PointInformation> findByPointName(const QString& pointName) const;

private:
  const SharedList<reference::PointInformation>* loaded() const;
};

inline const auto pointInformationsProvider =
    state::asyncProvider<PointInformations>("pointInformationsProvider", state::Lifetime::kept);

}  // namespace vx::providers
