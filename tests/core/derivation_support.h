/*
 * Sets up analyses and expected values for derivation tests, and flattens point lists into string
 * vectors that one assertion can compare. A test starts from a Treatment with chosen channel
 * states, takes the points of one protocol slot, and checks their labels or reasons against a list
 * built from literals. Literals handed in by tests pass through fromLatin1, so they must stay
 * within Latin-1.
 */
#pragma once

// Builders shared by the treatment derivation tests.
#include <initializer_list>
#include <utility>
#include <vector>

#include "analysis_support.h"
#include "core/graph/treatment.h"

namespace vx::test {

// An analysis whose channels all read `reading` on both sides, with the given states (every
// other channel "Normal") and its mean set to `mean`.
inline std::shared_ptr<Treatment> analysisWithStates(std::initializer_list<std::pair<int, const char*>> states,
                                                     int reading = 100, int mean = 100) {
  auto t = treatmentAll(reading);
  // The Normal pass must come first, as the listed states then overwrite it; a channel listed
  // twice keeps its last state.
  for (int ch = 0; ch < 12; ++ch) setState(*t, ch, state::Normal);
  for (const auto& [ch, s] : states) setState(*t, ch, QString::fromLatin1(s));
  t->mean = mean;
  return t;
}

inline std::vector<QString> labels(const TreatmentPointList& points) {
  std::vector<QString> out;
  for (const auto& p : points) out.push_back(p ? p->point : QStringLiteral("<empty>"));
  return out;
}

// Unlike `labels`, this dereferences each entry, so the list must hold no null point.
inline std::vector<QString> reasons(const TreatmentPointList& points) {
  std::vector<QString> out;
  for (const auto& p : points) out.push_back(p->pointReason);
  return out;
}

// The reference points into `t`, which must outlive it.
inline const TreatmentPointList& slotPoints(const Treatment& t, int slot) {
  return t.treatmentProtocol.candidates.at(slot).meridiansAndTreatments.treatmentPoints;
}

inline std::vector<QString> names(std::initializer_list<const char*> list) {
  std::vector<QString> out;
  for (const char* n : list) out.push_back(QString::fromLatin1(n));
  return out;
}

inline std::vector<QString> allTwelve() { return {channelOrder.begin(), channelOrder.end()}; }

inline TreatmentPointPtr point(const char* label, std::initializer_list<const char*> channels, const char* reason = "",
                               bool group = false) {
  auto p = std::make_shared<TreatmentPoint>();
  p->point = QString::fromLatin1(label);
  p->channels = names(channels);
  p->pointReason = QString::fromLatin1(reason);
  p->isGroupPoint = group;
  return p;
}

}  // namespace vx::test
