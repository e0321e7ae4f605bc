#include "utils/constants/unusual_treatment_point.h"

namespace vx {

const std::vector<UnusualTreatmentPoint>& UnusualTreatmentPoint::table() {
  static const std::vector<UnusualTreatmentPoint> rows = [] {
    std::vector<UnusualTreatmentPoint> r;
    // The conception vessel (CV 1 to CV 24) and the governing vessel (GV 1 to GV 13) run on the
    // midline: one needle, no side.
    for (int i = 1; i <= 24; ++i) r.push_back({QStringLiteral("CV %1").arg(i), false, 1});
    for (int i = 1; i <= 13; ++i) r.push_back({QStringLiteral("GV %1").arg(i), false, 1});
    return r;
  }();
  return rows;
}

std::optional<UnusualTreatmentPoint> UnusualTreatmentPoint::getByPointName(const QString& pointName) {
  for (const auto& row : table())
    if (row.pointName == pointName) return row;
  return std::nullopt;
}

bool UnusualTreatmentPoint::isSided(const QString& pointName) {
  const auto row = getByPointName(pointName);
  return row ? row->sided : true;
}

}  // namespace vx
