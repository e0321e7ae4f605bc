/*
 * Turns a classified analysis into what one bar graph shows. getBarDataSync fetches the normal
 * offset, then getBarDataImpl fills the element averages, the mean and band, the bars and, for the
 * yin/yang graph, the two levels. Readings are halved one by one before anything is derived from
 * them, so the derived display values rest on the rounded numbers. The element averages are kept
 * at both scales: the display ones for showing, the full-scale ones for finding the dominant and
 * least dominant element.
 */
#include "core/graph/get_bar_data.h"

#include <algorithm>
#include <cmath>

#include "core/graph/balance_indices.h"
#include "utils/constants/colors.h"
#include "utils/round_half_away.h"

namespace vx {
namespace {

// Channels in drawing order. Each channel in first and second gives a left and a right bar, each
// one in horary a single averaged bar; an empty list gives no bars.
struct GraphLayout {
  std::vector<int> first;
  std::vector<int> second;
  std::vector<int> horary;
};

const GraphLayout* layoutOf(int graphIndex) {
  // Built once and kept for the life of the program, so the returned pointer stays valid.
  static const std::array<GraphLayout, 5> layouts = {{
      {{LU, PC, HT, SI, TE, LI}, {SP, LR, KI, BL, GB, ST}, {}},  // baseline: hand, foot
      {{LU, SP, HT, KI, PC, LR}, {SI, BL, TE, GB, LI, ST}, {}},  // yin/yang
      {{LU, LI, ST, SP, HT, SI}, {BL, KI, PC, TE, GB, LR}, {}},  // energy cycle
      {{}, {}, {LR, LU, LI, ST, SP, HT, SI, BL, KI, PC, TE, GB}},  // horary
      {{LR, GB, HT, SI, PC, TE, SP, ST, LU, LI, KI, BL}, {}, {}},  // by element
  }};
  if (graphIndex < 0 || graphIndex >= static_cast<int>(layouts.size())) return nullptr;
  return &layouts[graphIndex];
}

// The element maps' keys in their order, with the element ids of the balance indices.
const std::array<std::pair<QString, int>, 7>& elementNames() {
  static const std::array<std::pair<QString, int>, 7> names = {{{QStringLiteral("Metal"), 2},
                                                                {QStringLiteral("Earth"), 1},
                                                                {QStringLiteral("Water"), 3},
                                                                {QStringLiteral("Wood"), 4},
                                                                {QStringLiteral("Emperor Fire"), 5},
                                                                {QStringLiteral("Minister Fire"), 6},
                                                                {QStringLiteral("Fire"), 0}}};
  return names;
}

// Dividing by 2.0 keeps the fraction for the rounding: 75 becomes 37.5 and then 38, where integer
// division would give 37.
int half(int value) { return static_cast<int>(roundHalfAwayFromZero(value / 2.0)); }

// An unknown name gives 0, which a caller cannot tell from a real average of 0.
int lookup(const ElementAverages& map, const QString& name) {
  for (const auto& [key, value] : map)
    if (key == name) return value;
  return 0;
}

}  // namespace

GetBarData::GetBarData(double scaleValue, int index, std::shared_ptr<const Treatment> analysis)
    : treatment(std::move(analysis)), graphIndex(index), scale(scaleValue) {}

int GetBarData::displayValue(int reading) const { return scale == 200 ? reading : half(reading); }

void GetBarData::getBarDataSync(const QString& calcType, int normalRangeValue) {
  // Must come first: getBarDataImpl builds the band from this offset and, off the 200 scale,
  // overwrites it with its half. Running getBarDataImpl again without this line would halve it
  // twice.
  normalOffset = treatment->calcNormalOffsetSync(calcType, normalRangeValue);
  getBarDataImpl();
}

void GetBarData::getBarDataImpl() {
  calculateElementAverages();

  mean = treatment->calcMean();
  normalLow = mean - normalOffset;
  normalHigh = mean + normalOffset;
  // Mean and offset are rounded separately and the band is rebuilt from them, which keeps it
  // symmetrical about the displayed mean. Mean 75 and offset 15 become 38 and 8, so the band is 30
  // to 46, while halving the edges 60 and 90 would give 30 to 45.
  if (scale != 200) {
    mean = half(mean);
    normalOffset = half(normalOffset);
    normalLow = mean - normalOffset;
    normalHigh = mean + normalOffset;
  }

  const GraphLayout* layout = layoutOf(graphIndex);
  // An index without a layout still has its averages, mean and band by now; only bars and levels
  // are left out.
  if (!layout) return;

  // Colour and override flag come from the channel's record, so its left and right bars share them
  // and differ only in value.
  const auto bar = [this](int channel, int value) {
    const auto& record = treatment->meridians.at(channel);
    return BarData{record->name, value, GraphingColor::getBarColor(record->state), record->imbalanceOverriden()};
  };
  // Both sides are appended in step, so the same position in left and right is the same channel.
  // Nothing is cleared first, so filling the same object twice would repeat the bars.
  const auto fill = [&](const std::vector<int>& channels, std::vector<BarData>& left, std::vector<BarData>& right) {
    left.reserve(channels.size());
    right.reserve(channels.size());
    for (int c : channels) {
      left.push_back(bar(c, displayValue(treatment->meridians.at(c)->left)));
      right.push_back(bar(c, displayValue(treatment->meridians.at(c)->right)));
    }
  };
  fill(layout->first, firstLeft, firstRight);
  fill(layout->second, secondLeft, secondRight);
  horaryBars.reserve(layout->horary.size());
  for (int c : layout->horary) {
    const auto& record = treatment->meridians.at(c);
    // Each side is brought to the display scale before adding, and the average is rounded up. At a
    // halved scale, readings 75 and 82 become 38 and 41, their sum is 79, and the bar shows 40.
    const int sum = displayValue(record->left) + displayValue(record->right);
    horaryBars.push_back(bar(c, static_cast<int>(std::ceil(sum / 2.0))));
  }

  // The other graphs leave both levels empty. Here they are computed from the display readings, so
  // they agree with the bars.
  if (graphIndex == 1) {
    ChannelReadings display = ChannelReadings::of(*treatment);
    if (scale != 200) display = display.halved();
    yinLevel = balance::yinLevel(display, treatment->levelDivisor());
    yangLevel = balance::yangLevel(display, treatment->levelDivisor());
  }
}

void GetBarData::calculateElementAverages() const {
  const ChannelReadings full = ChannelReadings::of(*treatment);
  const ChannelReadings display = scale == 200 ? full : full.halved();
  // Clearing first lets this run again without doubled entries. Both lists are filled together, so
  // one flag covers them.
  elementAveragesFullScale.clear();
  elementAverages.clear();
  elementAveragesFullScale.reserve(elementNames().size());
  elementAverages.reserve(elementNames().size());
  for (const auto& [name, id] : elementNames()) {
    elementAveragesFullScale.emplace_back(name, balance::elementAverageById(full, id));
    elementAverages.emplace_back(name, balance::elementAverageById(display, id));
  }
  averagesComputed = true;
}

int GetBarData::elementAverage(const QString& element) const {
  // The averages need only the treatment and the scale, so they can be asked for before
  // getBarDataSync has run.
  if (!averagesComputed) calculateElementAverages();
  return lookup(elementAverages, element);
}

int GetBarData::elementAverageFullScale(const QString& element) const {
  if (!averagesComputed) calculateElementAverages();
  return lookup(elementAveragesFullScale, element);
}

ElementAverages GetBarData::fiveElementAveragesFullScale() const {
  ElementAverages five;
  for (const char* name : {"Fire", "Earth", "Metal", "Water", "Wood"})
    five.emplace_back(QString::fromLatin1(name), elementAverageFullScale(QString::fromLatin1(name)));
  return five;
}

ElementAverages GetBarData::_sortedAscending(const ElementAverages& map) {
  ElementAverages sorted = map;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  return sorted;
}

// Compares full-scale averages, so the margin of 10 means the same at every display scale. With
// 60, 72, 75, 80 and 90 the element at 90 is returned, since 90 reaches 80 + 10; at 89 the answer
// is "None". There are always five entries, so the last two exist.
QString GetBarData::dominantElement() const {
  const ElementAverages sorted = _sortedAscending(fiveElementAveragesFullScale());
  const auto& highest = sorted[sorted.size() - 1];
  const auto& runnerUp = sorted[sorted.size() - 2];
  return highest.second >= runnerUp.second + 10 ? highest.first : QStringLiteral("None");
}

// The same test at the low end: lowest averages of 60 and 70 return the element at 60, while 60
// and 69 return "None".
QString GetBarData::leastDominantElement() const {
  const ElementAverages sorted = _sortedAscending(fiveElementAveragesFullScale());
  return sorted[1].second >= sorted[0].second + 10 ? sorted[0].first : QStringLiteral("None");
}

}  // namespace vx
