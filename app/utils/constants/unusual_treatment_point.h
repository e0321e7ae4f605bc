#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace vx {

// Points whose needle count does not follow the left/right rule: the midline points and others.
// A plan point with a row adds `pointCount` per marked side when the row is sided, once
// otherwise; a point without a row adds 1 per marked side.
struct UnusualTreatmentPoint {
  QString pointName;  // as a plan point's item name holds it, e.g. "CV 1"
  bool sided = false;
  int pointCount = 1;

  bool operator==(const UnusualTreatmentPoint&) const = default;

  static const std::vector<UnusualTreatmentPoint>& table();
  // The first row whose name equals `pointName` exactly.
  static std::optional<UnusualTreatmentPoint> getByPointName(const QString& pointName);
  // True when no row has that name, else the row's `sided`.
  static bool isSided(const QString& pointName);
};

}  // namespace vx
