/*
 * Scores how far each channel is from balance and turns the scores into chart slices and ranked
 * name lists. Both paths rest on computeOrbSliceAverage, but the chart takes its mean from the
 * GetOrbGraphData while the Treatment methods recompute theirs with calcMean. Colours and the
 * grouping of equally imbalanced channels share orbSliceBand, so moving a limit there changes
 * both.
 */
#include "core/graph/orb_slices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "utils/constants/channel_names.h"
#include "utils/constants/colors.h"
#include "utils/round_half_away.h"

namespace vx {
namespace {

std::vector<OrbSliceRecord> sortedByAverage(std::vector<OrbSliceRecord> slices) {
  // The stable sort keeps channels with equal averages in their incoming order, so the ranked
  // lists do not vary between calls.
  std::stable_sort(slices.begin(), slices.end(),
                   [](const OrbSliceRecord& a, const OrbSliceRecord& b) { return a.average < b.average; });
  return slices;
}

}  // namespace

QString channelDisplayName(const QString& abbreviation) { return channelFullName(abbreviation).value_or(abbreviation); }

int computeOrbSliceAverage(const Meridian& meridian, double mean) {
  const double avg = static_cast<double>(roundHalfAwayFromZero((meridian.left + meridian.right) / 2.0));
  const auto r = [&] { return static_cast<int>(roundHalfAwayFromZero(std::abs(mean - avg))); };
  int average = 200;
  // With mean 60, a "Low" channel reading 30 and 35 has avg 33 (32.5 rounded) and scores 200 - 27
  // = 173, band 3. A "Split" one reading 40 and 70 scores 170 - 5 - 30 = 135, band 1.
  if (meridian.state == state::Low || meridian.state == state::High) {
    average = 200 - r();
  } else if (meridian.state == state::Split) {
    average = 170 - r() - std::abs(meridian.left - meridian.right);
  }
  return std::max(average, 35);
}

int orbSliceBand(int average) {
  if (average >= 200) return 5;
  if (average >= 180) return 4;
  if (average >= 165) return 3;
  if (average >= 140) return 2;
  if (average >= 90) return 1;
  return 0;
}

QColor orbSliceBandColor(int average) {
  static const std::array<QRgb, 6> colors = {0xFFE24C43, 0xFFF28D88, 0xFFFFD1CC, 0xFFC8DCC0, 0xFF91C292, 0xFF5B8C5E};
  return QColor::fromRgba(colors[orbSliceBand(average)]);
}

std::vector<OrbSliceData> buildOrbSliceData(const GetOrbGraphData& orb) {
  static const std::array<int, 12> sliceOrder = {SI, TE, LI, SP, LR, KI, BL, GB, ST, LU, PC, HT};
  const double m = orb.mean;
  std::vector<OrbSliceData> slices;
  slices.reserve(sliceOrder.size());
  for (int channel : sliceOrder) {
    const std::shared_ptr<Meridian> record =
        orb.treatment ? orb.treatment->meridianNamed(channelOrder[channel]) : nullptr;
    // Without an analysis or a record of that name, the blank's empty state scores 200, so the
    // chart still gets a full slice.
    const Meridian blank;
    const Meridian& ch = record ? *record : blank;
    const int average = computeOrbSliceAverage(ch, m);
    slices.push_back({channelDisplayName(channelOrder[channel]), average / 200.0, orbSliceBandColor(average),
                      GraphingColor::getBarColor(ch.state)[0]});
  }
  return slices;
}

std::vector<QString> equallyMostRedDisplayNames(const std::vector<OrbSliceRecord>& slices) {
  if (slices.empty()) return {};
  // Callers may pass records in any order, and the front one must be the lowest. Averages 150, 162
  // and 170 give the first two names, both in band 2.
  const std::vector<OrbSliceRecord> sorted = sortedByAverage(slices);
  const int band = orbSliceBand(sorted.front().average);
  std::vector<QString> names;
  for (const auto& s : sorted)
    if (orbSliceBand(s.average) == band) names.push_back(channelDisplayName(s.name));
  return names;
}

std::vector<OrbSliceRecord> Treatment::_imbalancedOrbSlices() const {
  const double m = calcMean();
  std::vector<OrbSliceRecord> slices;
  for (const auto& record : meridians) {
    const int average = computeOrbSliceAverage(*record, m);
    if (average < 200) slices.push_back({average, record->name});
  }
  return sortedByAverage(std::move(slices));
}

std::vector<QString> Treatment::mostImbalancedMeridians() const {
  std::vector<QString> names;
  for (const auto& s : _imbalancedOrbSlices()) names.push_back(channelDisplayName(s.name));
  return names;
}

std::vector<QString> Treatment::equallyMostRedMeridians() const {
  return equallyMostRedDisplayNames(_imbalancedOrbSlices());
}

}  // namespace vx
