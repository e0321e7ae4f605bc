// The "auricular points" option: general ear points from the number of imbalances, the energy
// stability and the left/right balance, then one ear point per imbalanced channel.
#include "core/graph/treatment.h"
#include "core/treatment_derivation/point_tables.h"

namespace vx {
namespace {

// Leaves the abbreviation empty unless one is given, which is the case for the single-channel
// points below.
TreatmentPointPtr earPoint(QString label, QString reason, std::vector<QString> channels, bool group,
                           QString abbreviation = {}) {
  auto p = std::make_shared<TreatmentPoint>();
  p->point = std::move(label);
  p->pointReason = std::move(reason);
  p->channels = std::move(channels);
  p->isGroupPoint = group;
  p->abbreviation = std::move(abbreviation);
  p->location = QStringLiteral("ear");
  return p;
}

}  // namespace

std::vector<TreatmentPointPtr> Treatment::deriveAuriculotherapy() const {
  // The three general points each carry this full list of channel names, since they treat the
  // whole body and not one channel.
  std::vector<QString> names;
  names.reserve(meridians.size());
  for (const auto& m : meridians) names.push_back(m->name);

  std::vector<TreatmentPointPtr> points;
  points.reserve(kChannelCount + 3);
  int imbalanced = 0;
  // Every state other than Normal counts, Split included. The general point below needs at least
  // three such channels.
  for (const auto& m : meridians)
    if (m->state != state::Normal) ++imbalanced;
  if (imbalanced > 2)
    points.push_back(earPoint(QStringLiteral("Point Zero"), QStringLiteral("High Number of Imbalances"), names, true,
                              QStringLiteral("P.Z.")));
  // The limit is inclusive: a stability of exactly 45 still adds the point.
  if (getEnergyStability() <= 45)
    points.push_back(earPoint(QStringLiteral("Autonomic Point"), QStringLiteral("Energy Stability is Low"), names, true,
                              QStringLiteral("A.P.")));

  const double l = getLeftLevel();
  const double r = getRightLevel();
  double imbalance = 0;
  // The gap is a percentage of the larger side: 80 against 100 gives (1 - 0.8) * 100 = 20 and adds
  // the point, 95 against 100 gives about 5 and does not. Equal levels, two zeros included, skip
  // both divisions and leave 0.
  if (l < r) imbalance = (1 - l / r) * 100;
  else if (r < l) imbalance = (1 - r / l) * 100;
  if (imbalance > 10)
    points.push_back(earPoint(QStringLiteral("Master Osc. Point"), QStringLiteral("Left/Right Imbalance"), names, true,
                              QStringLiteral("M.O.")));

  for (const auto& m : meridians) {
    const int ch = channelIndexOf(m->name);
    // The index goes straight into the point tables, so a name without a channel index must be
    // skipped first.
    if (ch < 0) continue;
    if (m->state == state::Low)
      points.push_back(earPoint(point_tables::tonification[ch], m->name + QStringLiteral(" Low"), {m->name}, false));
    else if (m->state == state::Split)
      points.push_back(earPoint(point_tables::luo[ch], m->name + QStringLiteral(" Split"), {m->name}, false));
    else if (m->state == state::High)
      points.push_back(earPoint(point_tables::sedation[ch], m->name + QStringLiteral(" High"), {m->name}, false));
  }
  return points;
}

// The general points come first in the derived list, followed by the channel points in the order
// of `meridians`.
TreatmentRecommendation Treatment::getAuriculoTreatmentPoints() const {
  return TreatmentRecommendation::standardSplit(deriveAuriculotherapy());
}

}  // namespace vx
