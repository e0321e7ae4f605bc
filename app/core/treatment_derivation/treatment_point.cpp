/*
 * Sorts a derived list of points into the sections of a recommendation, sharing the points and
 * keeping their list order.
 */
#include "core/treatment_derivation/treatment_point.h"

namespace vx {

TreatmentRecommendation TreatmentRecommendation::standardSplit(const TreatmentPointList& points) {
  TreatmentRecommendation r;
  // Group points are counted first so both lists are reserved once; null entries only make the
  // primary reservation slightly too large.
  std::size_t groups = 0;
  for (const auto& p : points) groups += p && p->isGroupPoint;
  r.primaryPoints.reserve(points.size() - groups);
  r.groupPoints.reserve(groups);
  for (const auto& p : points) {
    if (!p) continue;
    if (!p->channels.empty() && !p->isGroupPoint) r.primaryPoints.push_back(p);
    else if (p->isGroupPoint) r.groupPoints.push_back(p);
  }
  return r;
}

TreatmentRecommendation TreatmentRecommendation::primaryOnly(const TreatmentPointList& points) {
  TreatmentRecommendation r;
  r.primaryPoints.reserve(points.size());
  for (const auto& p : points)
    if (p && !p->channels.empty() && !p->isGroupPoint) r.primaryPoints.push_back(p);
  return r;
}

}  // namespace vx
