#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace vx {

// One suggested point of a treatment option: its label ("LU 9"), why it was chosen, the channels
// it serves (the first one decides its column under a graph), and how and where to treat it.
// A point is never changed once it stands in a protocol or a recommendation; lists share it by
// identity (TreatmentPointPtr).
struct TreatmentPoint {
  // Addresses more than one channel at a time; such points go to a recommendation's group list.
  bool isGroupPoint = false;
  bool right = true;
  bool left = true;
  // Channel abbreviations in channel-order spelling ("LU" ... "ST").
  std::vector<QString> channels;
  // Short label of the general ear points ("P.Z.", "A.P.", "M.O."); empty otherwise.
  QString abbreviation;
  QString point;
  QString pointReason;
  QString location = QStringLiteral("body");  // "body" or "ear"
  QString treatmentModality = QStringLiteral("treat");  // "treat", "tonify" or "sedate"
  // Priority within the expert option; 0 for every other option.
  int priority = 0;

  bool operator==(const TreatmentPoint&) const = default;
};

using TreatmentPointPtr = std::shared_ptr<const TreatmentPoint>;
using TreatmentPointList = std::vector<TreatmentPointPtr>;

// The points of one treatment option in the three sections of the bottom bar.
struct TreatmentRecommendation {
  // Points tied to particular channels that are not group points.
  TreatmentPointList primaryPoints;
  // Secondary points (only the expert option has any).
  TreatmentPointList secondaryPoints;
  // Points whose isGroupPoint is set.
  TreatmentPointList groupPoints;

  // The usual sorting of a derived list, in list order: a point with channels that is not a
  // group point is primary, a group point is a group point whatever its channels, and a point
  // with neither is dropped.
  static TreatmentRecommendation standardSplit(const TreatmentPointList& points);
  // Only the primary step of the usual sorting: group points and points without channels are
  // dropped.
  static TreatmentRecommendation primaryOnly(const TreatmentPointList& points);
};

}  // namespace vx
