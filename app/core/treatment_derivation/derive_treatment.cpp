// The analysis's protocol derivation and the priority ordering of its basic and advanced
// protocols.
#include <cstdlib>

#include "core/analysis_errors.h"
#include "core/graph/treatment.h"
#include "core/graph/treatment_utils.h"

namespace vx {
namespace {

// The two ints are positions in channelOrder, not readings. priorityChannelOrder and
// closerAndFarther use them to look up the channel records.
struct Element {
  const char* name;
  int first;
  int second;
};

// Elements of the priority ordering, fire counted twice; each with its two channels.
const std::array<Element, 6> kElements = {{{"Emperor Fire", HT, SI},
                                           {"Minister Fire", PC, TE},
                                           {"Wood", LR, GB},
                                           {"Water", KI, BL},
                                           {"Earth", SP, ST},
                                           {"Metal", LU, LI}}};

// The result points into kElements, which lives as long as the program, so callers may keep it. An
// unknown name gives nullptr.
const Element* elementNamed(const QString& name) {
  for (const Element& e : kElements)
    if (name == QLatin1String(e.name)) return &e;
  return nullptr;
}

bool contains(const std::vector<QString>& list, const QString& value) {
  for (const QString& v : list)
    if (v == value) return true;
  return false;
}

}  // namespace

// Needs exactly kChannelCount channel records and throws before changing anything otherwise.
// derivedWith is emptied first and filled last, so an exception in between leaves an analysis that
// doesn't claim to have been derived with any settings.
void Treatment::deriveTreatmentSync(double measurementScale, const QString& treatmentOrder) {
  if (meridians.size() != static_cast<std::size_t>(kChannelCount))
    throw DerivationError(QStringLiteral("The analysis has no channel records to derive treatments from"));
  ++derivations;
  derivedWith.reset();
  treatmentProtocol.candidates.shareRecords(meridians);

  treatmentProtocol.deriveAdvanced(measurementScale);
  treatmentProtocol.deriveBasic();
  // Reordering comes before the equality test, so the test sees the lists in their final order.
  if (treatmentOrder == u"priority") reorderTreatmentForPriority();
  if (treatmentProtocol.isTreatmentEqual()) basicEqualsAdvanced = true;
  derivedWith = DerivationSettings{measurementScale, treatmentOrder};
}

// Candidate 0 is the basic protocol and candidate 1 the advanced one. reorderTreatmentForPriority
// and ExpertTx::expertTx50 rely on the same slots.
TreatmentRecommendation Treatment::getBasicTreatmentPoints() const {
  return TreatmentRecommendation::standardSplit(
      treatmentProtocol.candidates.at(0).meridiansAndTreatments.treatmentPoints);
}

TreatmentRecommendation Treatment::getAdvancedTreatmentPoints() const {
  return TreatmentRecommendation::standardSplit(
      treatmentProtocol.candidates.at(1).meridiansAndTreatments.treatmentPoints);
}

namespace {

// The element's two channels as (closer to the mean, farther from it); on a tie the second
// channel counts as the closer one.
std::optional<std::pair<QString, QString>> closerAndFarther(const Treatment& t, const QString& element) {
  const Element* e = elementNamed(element);
  if (!e) return std::nullopt;
  const Meridian& a = t.getMeridian(channelOrder[e->first]);
  const Meridian& b = t.getMeridian(channelOrder[e->second]);
  // With a mean of 50, a first channel averaging 47 and a second averaging 60, the distances are 3
  // and 10, so the first channel is returned as the closer one.
  const int d1 = std::abs(t.mean - avgOfTwo(a.left, a.right));
  const int d2 = std::abs(t.mean - avgOfTwo(b.left, b.right));
  return d1 < d2 ? std::pair{a.name, b.name} : std::pair{b.name, a.name};
}

}  // namespace

// An element name missing from kElements gives a null string here and in getWorstMeridian, not an
// error.
QString Treatment::getBestMeridian(const QString& element) const {
  const auto pair = closerAndFarther(*this, element);
  return pair ? pair->first : QString();
}

QString Treatment::getWorstMeridian(const QString& element) const {
  const auto pair = closerAndFarther(*this, element);
  return pair ? pair->second : QString();
}

// Expects a list already sorted by falling imbalance and keeps it so. The element goes before the
// first strictly smaller entry, so it lands behind its equals: 5 inserted into 9, 5, 2 goes
// between the 5 and the 2. An element without an entry in the map makes at() throw.
void Treatment::_insertElementByImbalance(const QString& element, const std::map<QString, int>& imbalances,
                                          std::vector<QString>& list) {
  const int own = imbalances.at(element);
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (imbalances.at(*it) < own) {
      list.insert(it, element);
      // The insertion may invalidate the iterator, so the loop must not go on.
      return;
    }
  }
  list.push_back(element);
}

// Ranks the elements by how far the average of their four readings lies from the mean, the largest
// distance first; ties keep the order of kElements. Each element then yields two channel names,
// giving twelve in total, which reorderMandT walks from front to back.
std::vector<QString> Treatment::priorityChannelOrder() const {
  std::map<QString, int> imbalances;
  for (const Element& e : kElements) {
    const Meridian& a = getMeridian(channelOrder[e.first]);
    const Meridian& b = getMeridian(channelOrder[e.second]);
    imbalances[QString::fromLatin1(e.name)] = std::abs(mean - avgOfFour(a.left, a.right, b.left, b.right));
  }
  std::vector<QString> elements{QString::fromLatin1(kElements[0].name)};
  for (std::size_t i = 1; i < kElements.size(); ++i)
    _insertElementByImbalance(QString::fromLatin1(kElements[i].name), imbalances, elements);

  std::vector<QString> order;
  for (const QString& e : elements) {
    // The channel farther from the mean goes first, so it gets the earlier pick of a point.
    order.push_back(getWorstMeridian(e));
    order.push_back(getBestMeridian(e));
  }
  return order;
}

void Treatment::reorderTreatmentForPriority() {
  for (const auto& m : meridians) m->placed = false;
  const std::vector<QString> order = priorityChannelOrder();
  reorderMandT(treatmentProtocol.candidates.at(0).meridiansAndTreatments, order);
  reorderMandT(treatmentProtocol.candidates.at(1).meridiansAndTreatments, order);
}

// Rebuilds the point list by walking the channels in priority order and taking, for each one not
// yet placed, the first point that fits it. The result is built in a separate list, so the early
// returns leave the candidate's points as they were.
MeridiansAndTreatments& Treatment::reorderMandT(MeridiansAndTreatments& candidate, const std::vector<QString>& order) {
  auto recordOf = [&candidate](const QString& name) -> Meridian& {
    const int index = TreatmentProtocol::requireMeridianIndex(name);
    if (index >= static_cast<int>(candidate.meridians.size()) || !candidate.meridians[index])
      throw DerivationError(QStringLiteral("The candidate protocol has no channel record %1").arg(name));
    return *candidate.meridians[index];
  };
  // The flags live on the channel records and outlast a call. Marks left from an earlier run would
  // make this one skip channels that still need a point.
  for (const auto& m : candidate.meridians)
    if (m) m->placed = false;

  std::vector<TreatmentPointPtr> result;
  for (const QString& c : order) {
    Meridian& channel = recordOf(c);
    // A point chosen for an earlier channel already covers this one.
    if (channel.placed) continue;

    TreatmentPointPtr chosen;
    for (const auto& p : candidate.treatmentPoints) {
      // A candidate with jing-well points keeps its derived order.
      if (p->pointReason == u"Qi Level") return candidate;
      // SP 21 fits any split channel and a belt-block point fits any channel, whether or not the
      // point lists it.
      if (contains(p->channels, c) || (channel.state == state::Split && p->point == u"SP 21") ||
          p->pointReason.contains(u"Belt Block")) {
        chosen = p;
        break;
      }
    }
    if (!chosen) continue;

    result.push_back(chosen);
    if (chosen->point == u"SP 21")
      for (const auto& m : candidate.meridians)
        if (m && m->state == state::Split) m->placed = true;
    // A candidate with belt-block points keeps its derived order.
    if (chosen->pointReason.contains(u"Belt Block")) return candidate;
    for (const QString& d : order) {
      for (std::size_t k = 1; k < chosen->channels.size(); ++k) {
        if (chosen->channels[k] == d) {
          recordOf(d).placed = true;
          break;
        }
      }
    }
  }
  // Points that no channel picked are dropped here.
  candidate.treatmentPoints = std::move(result);
  return candidate;
}

const Meridian& Treatment::getMeridian(const QString& abbreviation) const {
  const int index = TreatmentProtocol::requireMeridianIndex(abbreviation);
  if (index >= static_cast<int>(meridians.size()) || !meridians[index])
    throw DerivationError(QStringLiteral("The analysis has no channel record %1").arg(abbreviation));
  return *meridians[index];
}

// The counterpart of getMeridian for callers that already hold a channel index, such as the pair
// tables of the divergence code.
const Meridian& Treatment::channelRecord(int index) const {
  if (index < 0 || index >= static_cast<int>(meridians.size()) || !meridians[index])
    throw DerivationError(QStringLiteral("The analysis has no channel record %1").arg(channelOrder.at(index)));
  return *meridians[index];
}

}  // namespace vx
