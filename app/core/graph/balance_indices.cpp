/*
 * Derives balance figures from a treatment's left and right channel readings. The Treatment
 * getters copy the readings into a ChannelReadings, the balance functions sum them into levels,
 * and compare turns two levels into a direction and a percentage. Element averages take the same
 * copy but pick channel pairs by id.
 */
#include "core/graph/balance_indices.h"

#include <algorithm>

#include "core/graph/treatment.h"
#include "core/graph/treatment_utils.h"
#include "utils/round_half_away.h"

namespace vx {

ChannelReadings ChannelReadings::of(const Treatment& treatment) {
  ChannelReadings r;
  // Channels beyond kChannelCount are ignored, and with fewer channels the remaining slots keep
  // their initial values. The entries read must be non-null.
  const std::size_t n = std::min<std::size_t>(treatment.meridians.size(), kChannelCount);
  for (std::size_t i = 0; i < n; ++i) {
    r.left[i] = treatment.meridians[i]->left;
    r.right[i] = treatment.meridians[i]->right;
  }
  return r;
}

ChannelReadings ChannelReadings::halved() const {
  ChannelReadings h;
  for (int i = 0; i < kChannelCount; ++i) {
    // Dividing by 2.0 keeps the half for the rounding: 85 gives 42.5 and then 43.
    h.left[i] = static_cast<int>(roundHalfAwayFromZero(left[i] / 2.0));
    h.right[i] = static_cast<int>(roundHalfAwayFromZero(right[i] / 2.0));
  }
  return h;
}

namespace balance {
namespace {

// These constants index the left and right arrays directly. Together the two lists name twelve
// different channels, as do the upper and lower lists below.
constexpr std::array<int, 6> kYin = {LU, SP, HT, KI, PC, LR};
constexpr std::array<int, 6> kYang = {LI, ST, SI, BL, TE, GB};

template <typename Channels>
double bothSides(const ChannelReadings& r, const Channels& channels, int divisor) {
  double sum = 0;
  for (int c : channels) sum += static_cast<double>(r.left[c]) + r.right[c];
  return sum / divisor;
}

}  // namespace

double leftLevel(const ChannelReadings& r, int divisor) {
  double sum = 0;
  for (int v : r.left) sum += v;
  return sum / divisor;
}

double rightLevel(const ChannelReadings& r, int divisor) {
  double sum = 0;
  for (int v : r.right) sum += v;
  return sum / divisor;
}

double upperLevel(const ChannelReadings& r, int divisor) {
  return bothSides(r, std::array<int, 6>{LU, PC, HT, SI, TE, LI}, divisor);
}

double lowerLevel(const ChannelReadings& r, int divisor) {
  return bothSides(r, std::array<int, 6>{SP, LR, KI, BL, GB, ST}, divisor);
}

double yinLevel(const ChannelReadings& r, int divisor) { return bothSides(r, kYin, divisor); }
double yangLevel(const ChannelReadings& r, int divisor) { return bothSides(r, kYang, divisor); }

// The percentage is how far the smaller value falls short of the larger: 40 against 50 gives order
// -1 and (1 - 0.8) * 100 = 20. With non-negative levels the divisor is the larger one and so above
// zero; two zeros take the equal case.
Comparison compare(double a, double b) {
  if (a < b) return {-1, (1 - a / b) * 100};
  if (a > b) return {1, (1 - b / a) * 100};
  return {0, 0};
}

int elementAverageById(const ChannelReadings& r, int id) {
  const auto pair = [&r](int a, int b) { return avgOfFour(r.left[a], r.right[a], r.left[b], r.right[b]); };
  switch (id) {
    // Id 0 merges the two pairs that ids 5 and 6 report separately. Pair averages of 41 and 44
    // give 85 / 2 = 42.
    case 0: return (pair(PC, TE) + pair(HT, SI)) / 2;  // whole-number division, remainder dropped
    case 1: return pair(SP, ST);
    case 2: return pair(LU, LI);
    case 3: return pair(KI, BL);
    case 4: return pair(LR, GB);
    case 5: return pair(HT, SI);
    case 6: return pair(PC, TE);
    default: return 0;
  }
}

// A name's position in the list is its id, so the order must match the cases of
// elementAverageById. The match is exact, including case.
int elementId(const QString& name) {
  static const std::array<QString, 7> names = {
      QStringLiteral("Fire"), QStringLiteral("Earth"),        QStringLiteral("Metal"),        QStringLiteral("Water"),
      QStringLiteral("Wood"), QStringLiteral("Emperor Fire"), QStringLiteral("Minister Fire")};
  for (int id = 0; id < static_cast<int>(names.size()); ++id)
    if (names[id] == name) return id;
  return -1;
}

}  // namespace balance

// --- Treatment's balance getters ---

int Treatment::levelDivisor() const { return isScreening() ? 6 : 12; }

// Six channels on two sides make twelve readings, so divisor 12 yields their mean, while the
// screening divisor 6 yields twice that. Twelve readings of 50 sum to 600, giving 50 or 100. The
// percentages from compare do not depend on the divisor, since both levels share it.
double Treatment::getLeftLevel() const { return balance::leftLevel(ChannelReadings::of(*this), levelDivisor()); }
double Treatment::getRightLevel() const { return balance::rightLevel(ChannelReadings::of(*this), levelDivisor()); }
double Treatment::getUpperLevel() const { return balance::upperLevel(ChannelReadings::of(*this), levelDivisor()); }
double Treatment::getLowerLevel() const { return balance::lowerLevel(ChannelReadings::of(*this), levelDivisor()); }
double Treatment::getYinLevel() const { return balance::yinLevel(ChannelReadings::of(*this), levelDivisor()); }
double Treatment::getYangLevel() const { return balance::yangLevel(ChannelReadings::of(*this), levelDivisor()); }

UpperLowerLevelData Treatment::getUpperLowerLevel() const {
  const auto c = balance::compare(getUpperLevel(), getLowerLevel());
  // A negative order means the upper level is the smaller one, so the arrow points to the stronger
  // half.
  if (c.order < 0) return {QStringLiteral("⬇"), c.percent};
  if (c.order > 0) return {QStringLiteral("⬆"), c.percent};
  return {};
}

std::map<QString, double> Treatment::getUpperLowerBalance() const {
  const auto c = balance::compare(getUpperLevel(), getLowerLevel());
  if (c.order < 0) return {{QStringLiteral("Lower"), c.percent}};
  if (c.order > 0) return {{QStringLiteral("Upper"), c.percent}};
  return {{QStringLiteral("Balanced"), 0.0}};
}

std::map<QString, double> Treatment::getLeftRightBalance() const {
  const auto c = balance::compare(getLeftLevel(), getRightLevel());
  if (c.order < 0) return {{QStringLiteral("Right"), c.percent}};
  if (c.order > 0) return {{QStringLiteral("Left"), c.percent}};
  return {{QStringLiteral("Balanced"), 0.0}};
}

std::map<QString, double> Treatment::getYinYangLevel() const {
  const auto c = balance::compare(getYinLevel(), getYangLevel());
  if (c.order < 0) return {{QStringLiteral("Yang"), c.percent}};
  if (c.order > 0) return {{QStringLiteral("Yin"), c.percent}};
  return {{QString(), 0.0}};
}

// A stored mean of 0 or below counts as not set and is computed from the channels instead.
int Treatment::getEnergyLevel() const { return mean > 0 ? mean : calcMean(); }

int Treatment::getEnergyStability() const {
  // The starting bounds suit readings from 0 to 200; the first channel then replaces or confirms
  // them.
  int high = 0;
  int low = 200;
  for (const auto& m : meridians) {
    high = std::max({high, m->left, m->right});
    low = std::min({low, m->left, m->right});
  }
  const int m = calcMean();
  // A spread of up to 30 percent of the mean costs nothing. High 80, low 25 and mean 50 give 55 -
  // 15 = 40, and 40 / 200 leaves 80. A spread of 10 with that mean would give 102.5, hence the
  // cap. With readings from 0 to 200 and a non-negative mean the value cannot fall below 0.
  double x = (1 - (high - low - 0.3 * m) / 200) * 100;
  if (x > 100) x = 100;
  return static_cast<int>(roundHalfAwayFromZero(x));
}

int Treatment::calcElementAverage(const QString& element) const {
  const int id = balance::elementId(element);
  // An unknown name yields 0, the same result an unknown id gets.
  return id < 0 ? 0 : calcElementAverageById(id);
}

int Treatment::calcElementAverageById(int id) const {
  return balance::elementAverageById(ChannelReadings::of(*this), id);
}

}  // namespace vx
