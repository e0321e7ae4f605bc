// The basic and advanced protocols: split handling, the jing-well, belt-block and group rules, the
// sheng, ko and luo pair rules, and the ranking of the advanced candidates.
#include <utility>

#include "core/analysis_errors.h"
#include "core/graph/treatment_protocol.h"
#include "core/treatment_derivation/channel_rules.h"
#include "core/treatment_derivation/derivation_log.h"
#include "core/treatment_derivation/point_tables.h"
#include "core/treatment_derivation/treatment_point.h"

namespace vx {
namespace {

using Candidate = TreatmentProtocol::Candidate;
using Slot = TreatmentProtocol::Slot;

const QString kSplitSuffix = QStringLiteral(" Split");
const QString kHighSuffix = QStringLiteral(" High");
const QString kLowSuffix = QStringLiteral(" Low");

const std::vector<QString>& allChannels() {
  static const std::vector<QString> all(channelOrder.begin(), channelOrder.end());
  return all;
}

// The reason of a one-channel point, "<channel><suffix>", made once per channel.
using ChannelReasons = std::array<QString, kChannelCount>;
// Builds texts such as "LU Split"; the callers keep the result in a function static, so each text
// is built once and then shared.
ChannelReasons reasonsWith(const QString& suffix) {
  ChannelReasons reasons;
  for (int ch = 0; ch < kChannelCount; ++ch) reasons[ch] = channelOrder[ch] + suffix;
  return reasons;
}
const QString& splitReason(int ch) {
  static const ChannelReasons reasons = reasonsWith(kSplitSuffix);
  return reasons[ch];
}
const QString& highReason(int ch) {
  static const ChannelReasons reasons = reasonsWith(kHighSuffix);
  return reasons[ch];
}
const QString& lowReason(int ch) {
  static const ChannelReasons reasons = reasonsWith(kLowSuffix);
  return reasons[ch];
}

[[noreturn]] void throwNoRecord(int index) {
  throw DerivationError(QStringLiteral("The candidate protocol has no channel record %1").arg(index));
}

// Checked access to a channel record. The candidate holds its records through pointers, so even a
// const candidate yields a record whose `treated` flag can be changed; an index out of range or a
// null record ends the derivation with a DerivationError.
Meridian& record(const Candidate& candidate, int index) {
  if (index < 0 || index >= static_cast<int>(candidate.meridians.size()) || !candidate.meridians[index]) [[unlikely]]
    throwNoRecord(index);
  return *candidate.meridians[index];
}

Meridian& record(const Candidate& candidate, const QString& abbreviation) {
  return record(candidate, TreatmentProtocol::requireMeridianIndex(abbreviation));
}

void markTreated(const Candidate& candidate, std::initializer_list<int> channels) {
  for (int ch : channels) record(candidate, ch).treated = true;
}

// The untreated state of a channel (see getUntreatedState), without copying it.
const QString& untreatedState(const Candidate& c, int index) {
  // Must be static because the function returns a reference. An empty text stands for a treated
  // channel, so it matches neither Low nor High in the rules.
  static const QString treated;
  const Meridian& m = record(c, index);
  return m.treated ? treated : m.state;
}

bool untreatedIs(const Candidate& candidate, int channel, const QString& wanted) {
  return untreatedState(candidate, channel) == wanted;
}

// The reason of a pair rule's point, "<first> Low, <second> High", made once per pair of channels.
const QString& pairReason(int first, int second) {
  // Filled on first use; an entry reads for example "HT Low, KI High".
  static const std::array<std::array<QString, kChannelCount>, kChannelCount> reasons = [] {
    std::array<std::array<QString, kChannelCount>, kChannelCount> out;
    for (int f = 0; f < kChannelCount; ++f)
      for (int s = 0; s < kChannelCount; ++s)
        out[f][s] = channelOrder[f] + QStringLiteral(" Low, ") + channelOrder[s] + kHighSuffix;
    return out;
  }();
  return reasons.at(first).at(second);
}

// Walks the rules in table order and lets one fire only when both its channels are still
// untreated, the `low` one Low and the `high` one High. Firing marks both as treated, so a channel
// serves at most one pair: if one Low channel fits two rules, the earlier rule takes it and the
// later one is skipped. That is why the order of the tables and of the families changes the
// resulting points.
Slot& applyPairRules(Slot& slot, const channel_rules::PairRules& rules) {
  Candidate& c = slot.meridiansAndTreatments;
  for (const channel_rules::PairRule& r : rules) {
    Meridian& first = record(c, r.low);
    Meridian& second = record(c, r.high);
    if (first.treated || second.treated || first.state != state::Low || second.state != state::High) continue;
    TreatmentProtocol::addTreatmentPoint(r.label, pairReason(r.low, r.high), c,
                                         {channelOrder[r.low], channelOrder[r.high]}, false);
    first.treated = true;
    second.treated = true;
  }
  return slot;
}

using Family = Slot& (*)(Slot&);
struct AdvancedOrder {
  int priority;
  std::array<Family, 3> families;
};

}  // namespace

// Fills slots 1 to 6, each with the three pair families in a different order, then hands them to
// the ranking. Within a slot the common points come first, then the pair rules, then one point for
// each High or Low channel left over.
void TreatmentProtocol::deriveAdvanced(double measurementScale) {
  const std::array<AdvancedOrder, 6> orders = {{
      {6, {&luo, &sheng, &ko}},
      {5, {&luo, &ko, &sheng}},
      {4, {&sheng, &luo, &ko}},
      {3, {&sheng, &ko, &luo}},
      {2, {&ko, &luo, &sheng}},
      {1, {&ko, &sheng, &luo}},
  }};
  // Every candidate starts with the same split, jing-well, belt-block and group points and the
  // same channels treated: that start is derived once, in slot 1, and the other candidates on the
  // same channel records begin from a copy of it (sharing its points, which never change).
  Slot& first = candidates.at(1);
  commonAdvancedTreatment(first, measurementScale);
  // Copied before the loop, since the pair rules of slot 1 append to that same list and set
  // further `treated` flags.
  const std::vector<std::shared_ptr<const TreatmentPoint>> commonPoints = first.meridiansAndTreatments.treatmentPoints;
  std::array<bool, kChannelCount> commonTreated{};
  for (int ch = 0; ch < kChannelCount; ++ch) commonTreated[ch] = record(first.meridiansAndTreatments, ch).treated;

  for (int i = 1; i <= 6; ++i) {
    Slot& slot = candidates.at(i);
    // Slots that share channel records also share their `treated` flags, and the previous slot
    // left its High and Low channels marked. The flags therefore go back to the common start here,
    // before the rules of this slot read them.
    if (i > 1 && slot.meridiansAndTreatments.meridians == first.meridiansAndTreatments.meridians) {
      slot.meridiansAndTreatments.treatmentPoints = commonPoints;
      for (int ch = 0; ch < kChannelCount; ++ch) record(slot.meridiansAndTreatments, ch).treated = commonTreated[ch];
    } else if (i > 1) {
      // A candidate with channel records of its own derives its start from them.
      commonAdvancedTreatment(slot, measurementScale);
    }
    // The priority only breaks ties between slots with equally many points.
    slot.priority = orders[i - 1].priority;
    for (Family family : orders[i - 1].families) family(slot);
    Candidate& c = slot.meridiansAndTreatments;
    // Channels that no earlier rule has used get a point of their own: sedation for High,
    // tonification for Low.
    for (int ch = 0; ch < kChannelCount; ++ch) {
      Meridian& m = record(c, ch);
      if (m.state == state::High && !m.treated) {
        addSedationPoint(slot, ch);
        m.treated = true;
      }
      if (m.state == state::Low && !m.treated) {
        addTonificationPoint(slot, ch);
        m.treated = true;
      }
    }
  }

  rankAdvancedCandidates();
}

// Exchange sort that puts the slot with fewer points first and, between equals, the one with the
// higher priority: 7 points with priority 3 standing before 7 points with priority 5 are swapped.
// Slot 0, the basic protocol, is never moved. Whole slots are exchanged, so afterwards a slot's
// position no longer tells which family order made it.
void TreatmentProtocol::rankAdvancedCandidates() {
  // The sort stops two short of the list's end: the last two candidates never take part.
  const int end = static_cast<int>(candidates.size()) - 2;
  // The size was cast to int before the subtraction, so a very short list gives a small or
  // negative end and the loops do not run.
  for (int i = 1; i < end - 1; ++i) {
    for (int j = i + 1; j < end; ++j) {
      const std::size_t ni = candidates[i].meridiansAndTreatments.treatmentPoints.size();
      const std::size_t nj = candidates[j].meridiansAndTreatments.treatmentPoints.size();
      if (ni > nj || (ni == nj && candidates[i].priority < candidates[j].priority))
        std::swap(candidates[i], candidates[j]);
    }
  }
}

// Unlike the advanced protocol this uses no jing-well, belt-block, group or pair rules: after the
// split handling each High channel gets its sedation point and each Low one its tonification
// point. Split channels match neither case, so the `treated` flags need not be read here.
void TreatmentProtocol::deriveBasic() {
  Candidate& c = candidates.at(0).meridiansAndTreatments;
  commonTreatment(c);
  for (int ch = 0; ch < kChannelCount; ++ch) {
    const Meridian& m = record(c, ch);
    if (m.state == state::High)
      addTreatmentPoint(point_tables::sedation[ch], highReason(ch), c, {channelOrder[ch]}, false);
    else if (m.state == state::Low)
      addTreatmentPoint(point_tables::tonification[ch], lowReason(ch), c, {channelOrder[ch]}, false);
  }
}

// Compares slot 0 with slot 1, so both protocols must be derived and the advanced slots ranked
// before the call. Only label and reason count; order, channels and the group flag are ignored.
bool TreatmentProtocol::isTreatmentEqual() const {
  const auto& basic = candidates.at(0).meridiansAndTreatments.treatmentPoints;
  const auto& advanced = candidates.at(1).meridiansAndTreatments.treatmentPoints;
  if (basic.size() != advanced.size()) return false;
  for (const auto& p : basic) {
    bool found = false;
    for (const auto& q : advanced) {
      if (q->point == p->point && q->pointReason == p->pointReason) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

// Starts a candidate afresh: flags and points of an earlier derivation are dropped first, so a
// second run does not pile up points. Three splits give three luo points, one per channel; four
// give a single SP 21 group point that names all four.
TreatmentProtocol::Candidate& TreatmentProtocol::commonTreatment(Candidate& candidate) {
  clearTreated(candidate);
  candidate.treatmentPoints.clear();
  candidate.treatmentPoints.reserve(kChannelCount);
  const int splits = countSplits(candidate);
  if (splits > 3) {
    addTreatmentPoint(QStringLiteral("SP 21"), QStringLiteral("4 or More Splits"), candidate,
                      getSplitMeridians(candidate), true);
    for (int ch = 0; ch < kChannelCount; ++ch) {
      Meridian& m = record(candidate, ch);
      // Marked so that the later rules, which look at untreated channels, pass over the splits.
      if (m.state == state::Split) m.treated = true;
    }
  } else if (splits > 0) {
    for (int ch = 0; ch < kChannelCount; ++ch) {
      Meridian& m = record(candidate, ch);
      if (m.state != state::Split) continue;
      addTreatmentPoint(point_tables::luo[ch], splitReason(ch), candidate, {channelOrder[ch]}, false);
      m.treated = true;
    }
  }
  return candidate;
}

// The steps run from the widest rule to the narrowest, and each marks the channels it covers. Once
// jing-well or belt block has fired, every channel is treated, so the later steps, which read only
// the untreated state, add nothing.
TreatmentProtocol::Slot& TreatmentProtocol::commonAdvancedTreatment(Slot& slot, double measurementScale) {
  Candidate& c = slot.meridiansAndTreatments;
  commonTreatment(c);

  // Only whether the answer is empty matters here: Low and High lead to the same points.
  if (!needJingWell(c, measurementScale).isEmpty()) {
    const std::vector<QString>& all = allChannels();
    for (int ch = 0; ch < kChannelCount; ++ch)
      addTreatmentPoint(point_tables::jingWell[ch], QStringLiteral("Qi Level"), c, all, true);
    for (int ch = 0; ch < kChannelCount; ++ch) record(c, ch).treated = true;
  }

  // Belt block: the upper (hand) and lower (foot) channels pull in opposite directions.
  int upperLows = 0, upperHighs = 0, lowerLows = 0, lowerHighs = 0;
  // Treated channels have an empty state and are counted on neither side.
  for (int ch = 0; ch < kChannelCount; ++ch) {
    const QString& s = untreatedState(c, ch);
    const bool upper = isHandChannel(ch);
    if (s == state::Low) ++(upper ? upperLows : lowerLows);
    else if (s == state::High) ++(upper ? upperHighs : lowerHighs);
  }
  // Example: 4 foot channels Low and 5 hand channels High fire the rule, but a single untreated
  // High foot channel or Low hand channel prevents it. The second half is the mirror image.
  if ((lowerLows >= 4 && upperHighs >= 4 && lowerHighs == 0 && upperLows == 0) ||
      (lowerHighs >= 4 && upperLows >= 4 && lowerLows == 0 && upperHighs == 0)) {
    for (int ch = 0; ch < kChannelCount; ++ch) record(c, ch).treated = true;
    const std::vector<QString>& all = allChannels();
    addTreatmentPoint(QStringLiteral("TE 5"), QStringLiteral("Belt Block"), c, all, true);
    addTreatmentPoint(QStringLiteral("GB 41"), QStringLiteral("Belt Block"), c, all, true);
  }

  // One group point stands in for three single points when all three channels share one untreated
  // state, Low or High. Marking them afterwards keeps a channel from serving a second group or a
  // later pair rule.
  for (const channel_rules::GroupRule& rule : channel_rules::groups()) {
    const QString& first = untreatedState(c, rule.channels[0]);
    if (first != state::Low && first != state::High) continue;
    if (!untreatedIs(c, rule.channels[1], first) || !untreatedIs(c, rule.channels[2], first)) continue;
    addTreatmentPoint(rule.label, rule.reason, c, rule.channelNames, true);
    markTreated(c, {rule.channels[0], rule.channels[1], rule.channels[2]});
  }
  return slot;
}

// A channel counts as low or high only when both its sides lie strictly beyond the limit: on the
// 210 scale 49 and 49 is low, 49 and 50 is not. The flags must already reflect the split handling,
// because the number of untreated channels decides which case applies.
QString TreatmentProtocol::needJingWell(const Candidate& candidate, double measurementScale) {
  // A clinical rule of the 210 scale: its jing-well thresholds are twice those of every other
  // scale, the 200 scale included.
  const int low = measurementScale == 210 ? 50 : 25;
  const int high = measurementScale == 210 ? 150 : 75;
  int lows = 0, highs = 0, untreated = 0;
  for (int ch = 0; ch < kChannelCount; ++ch) {
    const Meridian& m = record(candidate, ch);
    if (m.left < low && m.right < low) ++lows;
    else if (m.left > high && m.right > high) ++highs;
    if (!m.treated) ++untreated;
  }
  if (untreated > 0) return lows == untreated ? state::Low : QString();
  return highs == 0 ? state::High : QString();
}

TreatmentProtocol::Slot& TreatmentProtocol::sheng(Slot& slot) { return applyPairRules(slot, channel_rules::sheng()); }

// The case of two Low channels against one High KI is tried before the pair rules, because a pair
// rule that used KI would mark it treated and leave the other Low channel without its partner.
TreatmentProtocol::Slot& TreatmentProtocol::ko(Slot& slot) {
  Candidate& c = slot.meridiansAndTreatments;
  if (untreatedIs(c, HT, state::Low) && untreatedIs(c, PC, state::Low) && untreatedIs(c, KI, state::High)) {
    addTreatmentPoint(QStringLiteral("HT 3"), QStringLiteral("HT Low, KI High"), c,
                      {channelOrder[HT], channelOrder[KI]}, false);
    // Names PC alone; KI is already carried by the HT 3 point.
    addTreatmentPoint(QStringLiteral("PC 9"), QStringLiteral("PC Low, KI High"), c, {channelOrder[PC]}, false);
    markTreated(c, {HT, PC, KI});
  }
  return applyPairRules(slot, channel_rules::ko());
}

TreatmentProtocol::Slot& TreatmentProtocol::luo(Slot& slot) { return applyPairRules(slot, channel_rules::luo()); }

// Applies a pair rule to channels given by name. The label is joined from its parts, so "HT" and 3
// give "HT 3"; the reason repeats the names as passed. A name that matches no channel throws, and
// if either state does not fit, the slot is returned unchanged.
TreatmentProtocol::Slot& TreatmentProtocol::firstIsLowSecondIsHigh(const QString& first, const QString& second,
                                                                   Slot& slot, const QString& pointChannel,
                                                                   int pointNumber) {
  Candidate& c = slot.meridiansAndTreatments;
  if (getUntreatedState(first, c) != state::Low || getUntreatedState(second, c) != state::High) return slot;
  addTreatmentPoint(pointChannel + QLatin1Char(' ') + QString::number(pointNumber),
                    first + QStringLiteral(" Low, ") + second + kHighSuffix, c, {first, second}, false);
  record(c, first).treated = true;
  record(c, second).treated = true;
  return slot;
}

// Appends only; it does not mark the channels as treated, so a caller whose later steps depend on
// that must do it. Fields not set here keep their defaults: both sides, body, "treat" and priority
// 0. The point is complete before it joins the list, where it is read-only.
TreatmentProtocol::Candidate& TreatmentProtocol::addTreatmentPoint(const QString& label, const QString& reason,
                                                                   Candidate& candidate, std::vector<QString> channels,
                                                                   bool isGroupPoint) {
  auto p = std::make_shared<TreatmentPoint>();
  p->point = label;
  p->pointReason = reason;
  p->channels = std::move(channels);
  p->isGroupPoint = isGroupPoint;
  candidate.treatmentPoints.push_back(std::move(p));
  return candidate;
}

// Leaves the `treated` flag to the caller; deriveAdvanced sets it right after the call.
TreatmentProtocol::Slot& TreatmentProtocol::addTonificationPoint(Slot& slot, int channelIndex) {
  addTreatmentPoint(point_tables::tonification.at(channelIndex), lowReason(channelIndex), slot.meridiansAndTreatments,
                    {channelOrder[channelIndex]}, false);
  return slot;
}

TreatmentProtocol::Slot& TreatmentProtocol::addSedationPoint(Slot& slot, int channelIndex) {
  addTreatmentPoint(point_tables::sedation.at(channelIndex), highReason(channelIndex), slot.meridiansAndTreatments,
                    {channelOrder[channelIndex]}, false);
  return slot;
}

// Gives an empty text for a treated channel, so it compares as neither Low nor High. An unknown
// abbreviation throws through requireMeridianIndex.
QString TreatmentProtocol::getUntreatedState(const QString& abbreviation, const Candidate& candidate) {
  const Meridian& m = record(candidate, abbreviation);
  return m.treated ? QString() : m.state;
}

// Tries the exact spelling first, then compares with blanks trimmed on both sides, so " LU " still
// finds LU. When nothing matches it logs a critical error and returns -1, which must not be used
// as an index.
int TreatmentProtocol::getMeridianIndex(QStringView abbreviation) {
  if (const int exact = channelIndexOf(abbreviation); exact >= 0) return exact;
  const QStringView wanted = abbreviation.trimmed();
  for (int i = 0; i < kChannelCount; ++i)
    if (QStringView(channelOrder[i]).trimmed() == wanted) return i;
  logDerivationCritical(QStringLiteral("Sorry, an unexpected error ocurred. Veltrix CS must now quit. Error 1010"),
                        true);
  return -1;
}

// Turns the -1 into an exception, so a caller that gets a value can use it as an index.
int TreatmentProtocol::requireMeridianIndex(QStringView abbreviation) {
  const int index = getMeridianIndex(abbreviation);
  if (index < 0)
    throw DerivationError(QStringLiteral("Unknown channel '%1' in a treatment derivation").arg(abbreviation));
  return index;
}

// Reads the state alone, so splits already marked as treated still count.
int TreatmentProtocol::countSplits(const Candidate& candidate) {
  int n = 0;
  for (int ch = 0; ch < kChannelCount; ++ch)
    if (record(candidate, ch).state == state::Split) ++n;
  return n;
}

// Keeps channel order, which matters because a point's first channel decides its column.
std::vector<QString> TreatmentProtocol::getSplitMeridians(const Candidate& candidate) {
  std::vector<QString> names;
  names.reserve(kChannelCount);
  for (int ch = 0; ch < kChannelCount; ++ch)
    if (record(candidate, ch).state == state::Split) names.push_back(channelOrder[ch]);
  return names;
}

// Skips null records, whereas `record` throws for them. Where candidates share records, this
// clears the flags for all of those candidates.
TreatmentProtocol::Candidate& TreatmentProtocol::clearTreated(Candidate& candidate) {
  for (const auto& m : candidate.meridians)
    if (m) m->treated = false;
  return candidate;
}

}  // namespace vx
