// The "divergent" option: the strongest left/right divergences, the strongest divergences of the
// eight extraordinary-vessel channel pairs and of the six interior-exterior pairs.
#include <cmath>
#include <cstdlib>

#include "core/graph/treatment.h"
#include "core/treatment_derivation/point_tables.h"

namespace vx {
namespace {

// One entry of a divergence list: what it stands for and its value, which is NaN when there is
// none (every reading 0).
template <typename T>
struct Ranked {
  T item;
  double value;
};

// Largest values first. An exchange sort on purpose: a comparison with NaN is false, so an entry
// without a value never moves and never makes another one move past it.
template <typename T>
void exchangeSort(std::vector<Ranked<T>>& list) {
  for (std::size_t i = 0; i + 1 < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j)
      if (list[i].value < list[j].value) std::swap(list[i], list[j]);
}

// Walks the first `limit` entries of a sorted list: values below 0.1 (or none) are passed over;
// the first two others are chosen, and after that only an entry equal to the one before it,
// the walk ending at the first that is not.
template <typename T>
std::vector<T> choose(const std::vector<Ranked<T>>& list, std::size_t limit) {
  std::vector<T> chosen;
  const std::size_t n = std::min(limit, list.size());
  for (std::size_t i = 0; i < n; ++i) {
    const double v = list[i].value;
    if (!(v >= 0.1)) continue;
    if (chosen.size() < 2) chosen.push_back(list[i].item);
    else if (i > 0 && v == list[i - 1].value) chosen.push_back(list[i].item);
    else break;
  }
  return chosen;
}

struct ChannelPair {
  int first;
  int second;
  const char* reason;
};

const std::array<ChannelPair, 8> kVesselPairs = {{
    {SI, BL, "Du / Yang Qiao Divergence (Taiyang)"},
    {GB, TE, "Dai / Yang Wei Divergence (Shaoyang)"},
    {LI, ST, "Wei / Da Chang Divergence (Yangming)"},
    {LU, KI, "Ren / Yin Qiao Divergence"},
    {PC, SP, "Yin Wei / Chong Divergence"},
    {PC, LR, "Yin Wei / Gan Divergence (Jueyin)"},
    {LU, SP, "Ren / Chong Divergence (Taiyin)"},
    {HT, KI, "Shen / Xin Divergence (Shaoyin)"},
}};

const std::array<ChannelPair, 6> kYinYangPairs = {{
    {KI, BL, ""},
    {LR, GB, ""},
    {SP, ST, ""},
    {HT, SI, ""},
    {PC, TE, ""},
    {LU, LI, ""},
}};

// The reasons of the vessel pairs, made once.
const QString& vesselReason(const ChannelPair& pair) {
  static const std::array<QString, kVesselPairs.size()> reasons = [] {
    std::array<QString, kVesselPairs.size()> out;
    for (std::size_t i = 0; i < kVesselPairs.size(); ++i) out[i] = QString::fromLatin1(kVesselPairs[i].reason);
    return out;
  }();
  return reasons[static_cast<std::size_t>(&pair - kVesselPairs.data())];
}

int total(const Meridian& m) { return m.left + m.right; }

double ratio(const Meridian& m) { return std::abs(m.left - m.right) / ((m.left + m.right) / 2.0); }

const QString kTonify = QStringLiteral("tonify");
const QString kSedate = QStringLiteral("sedate");
const QString kLeftRightReason = QStringLiteral("L/R Diverg.");
const QString kYinYangReason = QStringLiteral("Y/Y Diverg.");

// The lower side of a channel, both when its readings are equal.
void setLowerSide(TreatmentPoint& p, const Meridian& z) {
  p.right = !(z.left < z.right);
  p.left = !(z.right < z.left);
}

// The back-shu point of channel `ch` on one side ("L" or "R"), the higher side sedated.
TreatmentPointPtr leftRightPoint(const Meridian& m, int ch, QStringView side) {
  auto p = std::make_shared<TreatmentPoint>();
  p->point = point_tables::backShu[ch];
  p->pointReason = kLeftRightReason;
  p->channels = {m.name};
  p->left = side == u"L";
  p->right = side == u"R";
  if (side == u"L") {
    if (m.left < m.right) p->treatmentModality = kTonify;
    else if (m.right < m.left) p->treatmentModality = kSedate;
  } else if (side == u"R") {
    if (m.left < m.right) p->treatmentModality = kSedate;
    else if (m.right < m.left) p->treatmentModality = kTonify;
  }
  return p;
}

// Whether the excessive channel `x` (or, when `deficient`, the deficient channel `y`) of a pair is
// treated on the left.
bool evTxOnLeft(const Meridian& x, const Meridian& y, bool deficient) {
  bool xLeft;
  if (x.left > x.right) xLeft = true;
  else if (x.left < x.right) xLeft = false;
  else xLeft = y.left == y.right;
  bool yLeft;
  if (y.left > y.right) yLeft = false;
  else if (y.left < y.right) yLeft = true;
  else yLeft = !xLeft;
  return deficient ? yLeft : xLeft;
}

// The he-sea (`master` false) or the yin/yang master point (`master` true) of channel `ch`.
TreatmentPointPtr yinYangPoint(const Meridian& z, int ch, bool master) {
  auto p = std::make_shared<TreatmentPoint>();
  p->point = master ? point_tables::yinYangMaster[ch] : point_tables::heSea[ch];
  p->pointReason = kYinYangReason;
  p->channels = {z.name};
  p->isGroupPoint = true;
  setLowerSide(*p, z);
  const bool tonify = master ? !isHandChannel(ch) : isHandChannel(ch);
  p->treatmentModality = tonify ? kTonify : kSedate;
  return p;
}

}  // namespace

int Treatment::calcDifference(const Meridian& a, const Meridian& b) { return std::abs(total(a) - total(b)); }

double Treatment::calcAvg(const Meridian& a, const Meridian& b) {
  return (static_cast<double>(a.left) + a.right + b.left + b.right) / 2;
}

TreatmentPointPtr Treatment::getLeftRightDivergencesTxPointForMeridian(const QString& abbreviation,
                                                                       const QString& side) const {
  const Meridian& m = getMeridian(abbreviation);
  return leftRightPoint(m, TreatmentProtocol::requireMeridianIndex(abbreviation), side);
}

QString Treatment::getEvTxSideForMeridian(const Meridian& x, const Meridian& y, const QString& mode) {
  return evTxOnLeft(x, y, mode == u"deficient") ? QStringLiteral("L") : QStringLiteral("R");
}

std::vector<TreatmentPointPtr> Treatment::getYyHeSeaTXPoint(const QString& abbreviation) const {
  const Meridian& z = getMeridian(abbreviation);
  return {yinYangPoint(z, TreatmentProtocol::requireMeridianIndex(abbreviation), false)};
}

std::vector<TreatmentPointPtr> Treatment::getYYMasterTxPoint(const QString& abbreviation) const {
  const Meridian& z = getMeridian(abbreviation);
  return {yinYangPoint(z, TreatmentProtocol::requireMeridianIndex(abbreviation), true)};
}

std::vector<TreatmentPointPtr> Treatment::deriveChannelDivergences() const {
  std::vector<TreatmentPointPtr> collected;
  collected.reserve(32);

  // Left/right divergences, over a list of its own (the analysis keeps its order).
  std::vector<Ranked<int>> channels;
  channels.reserve(meridians.size());
  for (std::size_t ch = 0; ch < meridians.size(); ++ch)
    channels.push_back({static_cast<int>(ch), ratio(*meridians[ch])});
  exchangeSort(channels);
  for (int ch : choose(channels, channels.size())) {
    const Meridian& m = *meridians[ch];
    collected.push_back(leftRightPoint(m, ch, u"L"));
    collected.push_back(leftRightPoint(m, ch, u"R"));
  }

  const auto pairValue = [this](const ChannelPair& pair) {
    const Meridian& a = channelRecord(pair.first);
    const Meridian& b = channelRecord(pair.second);
    return calcDifference(a, b) / calcAvg(a, b);
  };

  // Extraordinary-vessel pairs: the stronger channel sedated, the weaker tonified. The last
  // sorted pair is never considered.
  std::vector<Ranked<const ChannelPair*>> vessels;
  vessels.reserve(kVesselPairs.size());
  for (const ChannelPair& pair : kVesselPairs) vessels.push_back({&pair, pairValue(pair)});
  exchangeSort(vessels);
  for (const ChannelPair* pair : choose(vessels, vessels.size() - 1)) {
    const Meridian& a = channelRecord(pair->first);
    const Meridian& b = channelRecord(pair->second);
    const bool firstExcessive = total(a) > total(b);
    const Meridian& x = firstExcessive ? a : b;
    const Meridian& y = firstExcessive ? b : a;
    const auto vesselPoint = [&](const Meridian& m, int ch, const QString& modality, bool deficient) {
      auto p = std::make_shared<TreatmentPoint>();
      p->point = point_tables::extraordinaryVessel[ch];
      p->treatmentModality = modality;
      p->pointReason = vesselReason(*pair);
      p->channels = {m.name};
      p->isGroupPoint = true;
      p->left = false;
      p->right = false;
      if (evTxOnLeft(x, y, deficient)) p->left = true;
      else p->right = true;
      return p;
    };
    collected.push_back(vesselPoint(x, firstExcessive ? pair->first : pair->second, kSedate, false));
    collected.push_back(vesselPoint(y, firstExcessive ? pair->second : pair->first, kTonify, true));
  }

  // Interior-exterior pairs: the weaker channel gets its he-sea and its master point. The last
  // sorted pair is never considered.
  std::vector<Ranked<const ChannelPair*>> yinYang;
  yinYang.reserve(kYinYangPairs.size());
  for (const ChannelPair& pair : kYinYangPairs) yinYang.push_back({&pair, pairValue(pair)});
  exchangeSort(yinYang);
  for (const ChannelPair* pair : choose(yinYang, yinYang.size() - 1)) {
    const Meridian& a = channelRecord(pair->first);
    const Meridian& b = channelRecord(pair->second);
    const bool secondWeaker = total(b) < total(a);
    const Meridian& z = secondWeaker ? b : a;
    const int ch = secondWeaker ? pair->second : pair->first;
    collected.push_back(yinYangPoint(z, ch, false));
    collected.push_back(yinYangPoint(z, ch, true));
  }

  std::vector<TreatmentPointPtr> kept;
  kept.reserve(collected.size());
  for (const auto& p : collected) {
    bool duplicate = false;
    for (const auto& k : kept) {
      if (k->point == p->point && k->treatmentModality == p->treatmentModality && k->left == p->left &&
          k->right == p->right) {
        duplicate = true;
        break;
      }
    }
    if (!duplicate) kept.push_back(p);
  }
  return kept;
}

TreatmentRecommendation Treatment::getDivergentChannelTreatmentPoints() const {
  return TreatmentRecommendation::standardSplit(deriveChannelDivergences());
}

}  // namespace vx
