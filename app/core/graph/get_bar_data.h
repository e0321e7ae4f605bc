#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/graph/treatment.h"

namespace vx {

// One bar of a bar graph.
struct BarData {
  QString channel;
  int value = 0;  // at the display scale
  std::array<QColor, 2> colors;  // the state's colour, then the same at opacity 0.8
  bool overridden = false;  // the channel's state differs from what was measured
  bool operator==(const BarData&) const = default;
};

// Element name to average, in insertion order.
using ElementAverages = std::vector<std::pair<QString, int>>;

// The data of one bar graph of an analysis: the bars in the graph's channel order at the display
// scale, the mean and the normal band, the yin and yang levels (yin/yang graph) and the element
// averages. Graph index 0 baseline, 1 yin/yang, 2 energy cycle, 3 horary, 4 by element; any other
// index builds no bars. Filled once by getBarDataSync; the analysis is never changed.
class GetBarData {
public:
  GetBarData(double scale, int graphIndex, std::shared_ptr<const Treatment> treatment);

  std::vector<BarData> firstLeft;
  std::vector<BarData> firstRight;
  std::vector<BarData> secondLeft;
  std::vector<BarData> secondRight;
  std::vector<BarData> horaryBars;
  std::shared_ptr<const Treatment> treatment;
  int graphIndex = 0;
  // The tenant's "measurement_scale": 200 shows readings as they are, anything else halves them.
  double scale = 200;
  int normalLow = 0;
  int normalHigh = 0;
  int mean = 0;
  int normalOffset = 0;
  std::optional<double> yinLevel;
  std::optional<double> yangLevel;
  // The element maps are filled on the first request if a build has not filled them yet.
  mutable ElementAverages elementAverages;
  mutable ElementAverages elementAveragesFullScale;
  mutable bool averagesComputed = false;

  // The normal offset for the tenant's settings, then the bars.
  void getBarDataSync(const QString& calcType, int normalRangeValue);
  void getBarDataImpl();
  void calculateElementAverages() const;

  // The display-scale average of an element ("Fire", ... "Minister Fire"); 0 for another name.
  int elementAverage(const QString& element) const;
  int elementAverageFullScale(const QString& element) const;
  int emperorValue() const { return elementAverage(QStringLiteral("Emperor Fire")); }
  int ministerValue() const { return elementAverage(QStringLiteral("Minister Fire")); }
  // Fire, Earth, Metal, Water and Wood at full scale, in that order.
  ElementAverages fiveElementAveragesFullScale() const;
  // The entries sorted by value, smallest first; equal values keep their order.
  static ElementAverages _sortedAscending(const ElementAverages& map);
  // The highest of the five elements when at least 10 above the runner-up, else "None".
  QString dominantElement() const;
  // The lowest of the five elements when at least 10 below the next lowest, else "None".
  QString leastDominantElement() const;

  // A reading at the display scale.
  int displayValue(int reading) const;
};

}  // namespace vx
