#pragma once

#include <QColor>
#include <QString>
#include <vector>

#include "core/graph/get_orb_graph_data.h"
#include "core/graph/meridian.h"
#include "core/graph/treatment.h"

namespace vx {

// One slice of the circular O.R.B. chart.
struct OrbSliceData {
  QString name;  // the channel's display name ("Lung", ...)
  double value = 1;  // slice average / 200: 1.0 balanced, at least 0.175
  QColor color;  // the band colour of the slice average
  QColor stateColor;  // the solid colour of the channel's state
  bool operator==(const OrbSliceData&) const = default;
};

// The full name of a channel abbreviation ("HT" -> "Heart"); an unknown abbreviation as it is.
QString channelDisplayName(const QString& abbreviation);

// How far a channel is from balance: 200 for a "Normal" (or unclassified) channel, less for
// "Low"/"High" by its distance from the mean, less still for "Split" by its side difference;
// never below 35.
int computeOrbSliceAverage(const Meridian& meridian, double mean);

// The band of a slice average: 5 for 200, 4 for 180-199, 3 for 165-179, 2 for 140-164,
// 1 for 90-139, 0 below 90; and its colour.
int orbSliceBand(int average);
QColor orbSliceBandColor(int average);

// The twelve slices in chart order SI, TE, LI, SP, LR, KI, BL, GB, ST, LU, PC, HT.
std::vector<OrbSliceData> buildOrbSliceData(const GetOrbGraphData& orb);

// The display names of the records in the band of the lowest average, most imbalanced first.
std::vector<QString> equallyMostRedDisplayNames(const std::vector<OrbSliceRecord>& slices);

}  // namespace vx
