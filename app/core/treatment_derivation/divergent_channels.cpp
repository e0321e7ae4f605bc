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
  const char* first;
  const char* second;
  const char* reason;
};

const std::array<ChannelPair, 8> kVesselPairs = {{
    {"SI", "BL", "Du / Yang Qiao Divergence (Taiyang)"},
    {"GB", "TE", "Dai / Yang Wei Divergence (Shaoyang)"},
    {"LI", "ST", "Wei / Da Chang Divergence (Yangming)"},
    {"LU", "KI", "Ren / Yin Qiao Divergence"},
    {"PC", "SP", "Yin Wei / Chong Divergence"},
    {"PC", "LR", "Yin Wei / Gan Divergence (Jueyin)"},
    {"LU", "SP", "Ren / Chong Divergence (Taiyin)"},
    {"HT", "KI", "Shen / Xin Divergence (Shaoyin)"},
}};

const std::array<ChannelPair, 6> kYinYangPairs = {{
    {"KI", "BL", ""},
    {"LR", "GB", ""},
    {"SP", "ST", ""},
    {"HT", "SI", ""},
    {"PC", "TE", ""},
    {"LU", "LI", ""},
}};

int total(const Meridian& m) { return m.left + m.right; }

double ratio(const Meridian& m) { return std::abs(m.left - m.right) / ((m.left + m.right) / 2.0); }

const QString kTonify = QStringLiteral("tonify");
const QString kSedate = QStringLiteral("sedate");

// The lower side of a channel, both when its readings are equal.
void setLowerSide(TreatmentPoint& p, const Meridian& z) {
  p.right = !(z.left < z.right);
  p.left = !(z.right < z.left);
}

}  // namespace

int Treatment::calcDifference(const Meridian& a, const Meridian& b) { return std::abs(total(a) - total(b)); }

double Treatment::calcAvg(const Meridian& a, const Meridian& b) {
  return (static_cast<double>(a.left) + a.right + b.left + b.right) / 2;
}

TreatmentPointPtr Treatment::getLeftRightDivergencesTxPointForMeridian(const QString& abbreviation,
                                                                        const QString& side) const {
  const Meridian& m = getMeridian(abbreviation);
  auto p = std::make_shared<TreatmentPoint>();
  p->point = point_tables::backShu[TreatmentProtocol::requireMeridianIndex(abbreviation)];
  p->pointReason = QStringLiteral("L/R Diverg.");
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

QString Treatment::getEvTxSideForMeridian(const Meridian& x, const Meridian& y, const QString& mode) {
  const QString left = QStringLiteral("L");
  const QString right = QStringLiteral("R");
  QString sideX;
  if (x.left > x.right) sideX = left;
  else if (x.left < x.right) sideX = right;
  else sideX = y.left != y.right ? right : left;
  QString sideY;
  if (y.left > y.right) sideY = right;
  else if (y.left < y.right) sideY = left;
  else sideY = sideX == left ? right : left;
  return mode == u"deficient" ? sideY : sideX;
}

std::vector<TreatmentPointPtr> Treatment::getYyHeSeaTXPoint(const QString& abbreviation) const {
  const Meridian& z = getMeridian(abbreviation);
  const int ch = TreatmentProtocol::requireMeridianIndex(abbreviation);
  auto p = std::make_shared<TreatmentPoint>();
  p->point = point_tables::heSea[ch];
  p->pointReason = QStringLiteral("Y/Y Diverg.");
  p->channels = {z.name};
  p->isGroupPoint = true;
  setLowerSide(*p, z);
  p->treatmentModality = isHandChannel(ch) ? kTonify : kSedate;
  return {p};
}

std::vector<TreatmentPointPtr> Treatment::getYYMasterTxPoint(const QString& abbreviation) const {
  const Meridian& z = getMeridian(abbreviation);
  const int ch = TreatmentProtocol::requireMeridianIndex(abbreviation);
  auto p = std::make_shared<TreatmentPoint>();
  p->point = point_tables::yinYangMaster[ch];
  p->pointReason = QStringLiteral("Y/Y Diverg.");
  p->channels = {z.name};
  p->isGroupPoint = true;
  setLowerSide(*p, z);
  p->treatmentModality = isHandChannel(ch) ? kSedate : kTonify;
  return {p};
}

std::vector<TreatmentPointPtr> Treatment::deriveChannelDivergences() const {
  std::vector<TreatmentPointPtr> collected;

  // Left/right divergences, over a list of its own (the analysis keeps its order).
  std::vector<Ranked<const Meridian*>> channels;
  for (const auto& m : meridians) channels.push_back({m.get(), ratio(*m)});
  exchangeSort(channels);
  for (const Meridian* m : choose(channels, channels.size())) {
    collected.push_back(getLeftRightDivergencesTxPointForMeridian(m->name, QStringLiteral("L")));
    collected.push_back(getLeftRightDivergencesTxPointForMeridian(m->name, QStringLiteral("R")));
  }

  const auto pairValue = [this](const ChannelPair& pair) {
    const Meridian& a = getMeridian(QString::fromLatin1(pair.first));
    const Meridian& b = getMeridian(QString::fromLatin1(pair.second));
    return calcDifference(a, b) / calcAvg(a, b);
  };

  // Extraordinary-vessel pairs: the stronger channel sedated, the weaker tonified. The last
  // sorted pair is never considered.
  std::vector<Ranked<const ChannelPair*>> vessels;
  for (const ChannelPair& pair : kVesselPairs) vessels.push_back({&pair, pairValue(pair)});
  exchangeSort(vessels);
  for (const ChannelPair* pair : choose(vessels, vessels.size() - 1)) {
    const Meridian& a = getMeridian(QString::fromLatin1(pair->first));
    const Meridian& b = getMeridian(QString::fromLatin1(pair->second));
    const Meridian& x = total(a) > total(b) ? a : b;
    const Meridian& y = &x == &a ? b : a;
    const auto vesselPoint = [&](const Meridian& m, const QString& modality, const QString& mode) {
      auto p = std::make_shared<TreatmentPoint>();
      p->point = point_tables::extraordinaryVessel[TreatmentProtocol::requireMeridianIndex(m.name)];
      p->treatmentModality = modality;
      p->pointReason = QString::fromLatin1(pair->reason);
      p->channels = {m.name};
      p->isGroupPoint = true;
      p->left = false;
      p->right = false;
      if (getEvTxSideForMeridian(x, y, mode) == u"L") p->left = true;
      else p->right = true;
      return p;
    };
    collected.push_back(vesselPoint(x, kSedate, QStringLiteral("excessive")));
    collected.push_back(vesselPoint(y, kTonify, QStringLiteral("deficient")));
  }

  // Interior-exterior pairs: the weaker channel gets its he-sea and its master point. The last
  // sorted pair is never considered.
  std::vector<Ranked<const ChannelPair*>> yinYang;
  for (const ChannelPair& pair : kYinYangPairs) yinYang.push_back({&pair, pairValue(pair)});
  exchangeSort(yinYang);
  for (const ChannelPair* pair : choose(yinYang, yinYang.size() - 1)) {
    const Meridian& a = getMeridian(QString::fromLatin1(pair->first));
    const Meridian& b = getMeridian(QString::fromLatin1(pair->second));
    const Meridian& z = total(b) < total(a) ? b : a;
    for (auto& p : getYyHeSeaTXPoint(z.name)) collected.push_back(std::move(p));
    for (auto& p : getYYMasterTxPoint(z.name)) collected.push_back(std::move(p));
  }

  std::vector<TreatmentPointPtr> kept;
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
