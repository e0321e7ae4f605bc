/*
 * Loads the acupuncture points once and answers lookups by scanning the loaded list in order,
 * without an index.
 */
#include "providers/point_informations_provider.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx::providers {

using reference::PointInformation;

QCoro::Task<SharedList<PointInformation>> PointInformations::build(state::Ref) {
  PointInformation point;
  auto request = point.fetchMany();
  auto page = co_await request;
  co_return sharedRecords(std::move(page.resources));
}

// The pointer leads into the provider's state, so callers use it at once and do not keep it. Null
// covers both a failed load and one that has not delivered yet, which the lookups turn into an
// empty result.
const SharedList<PointInformation>* PointInformations::loaded() const {
  // A reload keeps the previous list readable; a failed load has none to offer.
  const auto& current = state();
  return current.hasError() ? nullptr : current.valueOrNull();
}

SharedList<PointInformation> PointInformations::extraMeridianPoints() const {
  SharedList<PointInformation> extra;
  if (const auto* points = loaded())
    for (const auto& point : *points)
      if (point->additionalInfo == QStringLiteral("Extra Meridian")) extra.push_back(point);
  return extra;
}

std::shared_ptr<const PointInformation> PointInformations::findByPointName(const QString& pointName) const {
  if (const auto* points = loaded())
    for (const auto& point : *points)
      if (point->pointName == pointName) return point;
  return nullptr;
}

}  // namespace vx::providers
