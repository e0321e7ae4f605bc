// The "back shu" option: the associated point of every "High" or "Low" channel.
#include "core/graph/treatment.h"
#include "core/treatment_derivation/point_tables.h"

namespace vx {

std::vector<TreatmentPointPtr> Treatment::deriveAssociatedTXPoints() const {
  std::vector<TreatmentPointPtr> points;
  points.reserve(kChannelCount);
  for (const auto& m : meridians) {
    // Split channels are passed over here as well as normal ones, so the reason below has just two
    // cases to tell apart.
    if (m->state != state::High && m->state != state::Low) continue;
    const int ch = channelIndexOf(m->name);
    // Must come before the table access, which a negative index would take out of bounds.
    if (ch < 0) continue;
    auto p = std::make_shared<TreatmentPoint>();
    p->point = point_tables::backShu[ch];
    p->pointReason = m->name + (m->state == state::Low ? QStringLiteral(" Low") : QStringLiteral(" High"));
    p->channels = {m->name};
    points.push_back(std::move(p));
  }
  // Empty when no channel reads "High" or "Low".
  return points;
}

TreatmentRecommendation Treatment::getAssociatedBackShuTreatmentPoints() const {
  return TreatmentRecommendation::primaryOnly(deriveAssociatedTXPoints());
}

}  // namespace vx
