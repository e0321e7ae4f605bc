#pragma once

#include <QString>
#include <memory>
#include <utility>

#include "core/graph/treatment.h"

namespace vx {

// The O.R.B. score of an analysis (100 for a balanced exam, lower the more it deviates) with its
// rating word and the numbers it was computed from.
struct GetOrbGraphData {
  // Numbers 0 and no rating until getDataSync fills them.
  explicit GetOrbGraphData(std::shared_ptr<const Treatment> analysis) : treatment(std::move(analysis)) {}

  std::shared_ptr<const Treatment> treatment;
  int score = 0;
  int normalOffset = 0;
  int splitRange = 0;
  int mean = 0;
  QString rating;

  // Computes the mean, the normal offset and the split range for the tenant's settings, then the
  // score and its rating.
  void getDataSync(const QString& calcType, int splitValue, int normalRangeValue);

  // "VERY POOR" up to 30, "POOR" to 40, "LOW" to 50, "TYPICAL" to 70, "VERY GOOD" to 100,
  // "OUTSTANDING" above.
  static QString ratingOf(int score);
};

// The expected mean of a patient's age (years) and gender, and the upper/lower adjustment.
struct ExpectedMean {
  double mean = 100;
  double adjustment = 0;
};
ExpectedMean expectedMeanFor(double age, const QString& gender);

}  // namespace vx
