/*
 * Turns the selected plan into rows of points laid out by graph column. A plan getter asks the
 * treatment for its points and stores them in the shared recommendation; the filter step then
 * spreads the primary and secondary points over two column halves each. The getter therefore has
 * to finish before the filter runs, which for the expert plan means waiting for a coroutine. Group
 * points never enter the halves.
 */
#include "core/treatment_derivation/treatment_plan_points.h"

#include "core/graph/treatment.h"

namespace vx {
namespace {

std::vector<QString> names(std::initializer_list<const char*> list) {
  std::vector<QString> out;
  for (const char* n : list) out.push_back(QString::fromLatin1(n));
  return out;
}

}  // namespace

// The order of the names is the order of the output slots. Index 3 puts all twelve channels in the
// first group and leaves the second empty; an unknown index gives two empty groups, so no half is
// filled.
std::pair<std::vector<QString>, std::vector<QString>> TreatmentPlanPoints::columnGroups(int index) {
  switch (index) {
    case 0: return {names({"LU", "PC", "HT", "SI", "TE", "LI"}), names({"SP", "LR", "KI", "BL", "GB", "ST"})};
    case 1: return {names({"LU", "SP", "HT", "KI", "PC", "LR"}), names({"SI", "BL", "TE", "GB", "LI", "ST"})};
    case 2: return {names({"LU", "LI", "ST", "SP", "HT", "SI"}), names({"BL", "KI", "PC", "TE", "GB", "LR"})};
    case 3: return {names({"LR", "GB", "HT", "SI", "PC", "TE", "SP", "ST", "LU", "LI", "KI", "BL"}), {}};
    default: return {};
  }
}

TreatmentPlanPoints TreatmentPlanPoints::copyWith(std::optional<int> graphTypeIndex,
                                                  std::optional<QString> plan) const {
  // An argument left unset keeps the current value. The recommendation and the four halves are not
  // carried over, so the copy has to run getTreatmentPlanPoints before its halves hold points.
  TreatmentPlanPoints copy;
  copy.treatment = treatment;
  copy.preferences = preferences;
  copy.eamEnabled = eamEnabled;
  copy.examHistory = examHistory;
  copy.selectedGraphTypeIndex = graphTypeIndex.value_or(selectedGraphTypeIndex);
  copy.selectedPlan = plan.value_or(selectedPlan);
  return copy;
}

// The object must outlive the returned task, because the coroutine writes to its members after the
// expert cascade resumes it.
QCoro::Task<> TreatmentPlanPoints::getTreatmentPlanPoints() {
  // Emptied before the plan is chosen, since the filter step assigns only the halves it has points
  // for and an unknown plan name returns without reaching it.
  primaryFirstHalf.clear();
  primarySecondHalf.clear();
  secondaryFirstHalf.clear();
  secondarySecondHalf.clear();
  if (selectedPlan == u"basic") getBasicTreatment();
  else if (selectedPlan == u"advanced") getAdvanceTreatment();
  else if (selectedPlan == u"expert") {
    QCoro::Task<std::optional<TreatmentRecommendation>> expert = getExpertTreatment();
    co_await expert;
  } else if (selectedPlan == u"auricular points") getAuricularTreatment();
  else if (selectedPlan == u"back shu") getBackShuTreatment();
  else if (selectedPlan == u"divergent") getDivergentTreatment();
  else co_return;
  // Reads the recommendation stored by the getter above, whose return value is not used here.
  getFilteredTreatmentPlanPoints(selectedGraphTypeIndex);
}

std::optional<TreatmentRecommendation> TreatmentPlanPoints::getBasicTreatment() {
  if (!treatment) return std::nullopt;
  recommendation = treatment->getBasicTreatmentPoints();
  return recommendation;
}

std::optional<TreatmentRecommendation> TreatmentPlanPoints::getAdvanceTreatment() {
  if (!treatment) return std::nullopt;
  recommendation = treatment->getAdvancedTreatmentPoints();
  return recommendation;
}

QCoro::Task<std::optional<TreatmentRecommendation>> TreatmentPlanPoints::getExpertTreatment() {
  if (!treatment) co_return std::nullopt;
  // Keeps the analysis alive while the cascade waits.
  const std::shared_ptr<const Treatment> analysis = treatment;
  // An unset EAM flag counts as false.
  QCoro::Task<TreatmentRecommendation> expert =
      analysis->getExpertTreatmentPoints(eamEnabled.value_or(false), preferences, examHistory);
  TreatmentRecommendation result = co_await expert;
  // Stored only once the cascade has completed; if it throws, this is not reached and the earlier
  // recommendation stays.
  recommendation = std::move(result);
  co_return recommendation;
}

std::optional<TreatmentRecommendation> TreatmentPlanPoints::getAuricularTreatment() {
  if (!treatment) return std::nullopt;
  recommendation = treatment->getAuriculoTreatmentPoints();
  return recommendation;
}

std::optional<TreatmentRecommendation> TreatmentPlanPoints::getBackShuTreatment() {
  if (!treatment) return std::nullopt;
  recommendation = treatment->getAssociatedBackShuTreatmentPoints();
  return recommendation;
}

std::optional<TreatmentRecommendation> TreatmentPlanPoints::getDivergentTreatment() {
  if (!treatment) return std::nullopt;
  recommendation = treatment->getDivergentChannelTreatmentPoints();
  return recommendation;
}

void TreatmentPlanPoints::getFilteredTreatmentPlanPoints(int graphTypeIndex) {
  // With no recommendation both lists are empty and the halves are left as they are.
  const TreatmentRecommendation r = recommendation.value_or(TreatmentRecommendation{});
  const auto [first, second] = columnGroups(graphTypeIndex);
  if (!r.primaryPoints.empty()) {
    // A half that is filled has one slot per column even if no point matches: six nulls for a
    // group of six, as opposed to an empty list when there are no primary points at all.
    if (!first.empty()) primaryFirstHalf = getTreatmentPoints(first, r.primaryPoints);
    if (!second.empty()) primarySecondHalf = getTreatmentPoints(second, r.primaryPoints);
  }
  if (!r.secondaryPoints.empty()) {
    if (!first.empty()) secondaryFirstHalf = getTreatmentPoints(first, r.secondaryPoints);
    if (!second.empty()) secondarySecondHalf = getTreatmentPoints(second, r.secondaryPoints);
  }
}

// Places points by their first channel only. With the group LU, SP, HT, KI, PC, LR, a point whose
// channels are HT and KI lands in slot 2 and not in slot 3. A point whose first channel is not in
// the group is dropped.
TreatmentPointList TreatmentPlanPoints::getTreatmentPoints(const std::vector<QString>& columnGroup,
                                                           const TreatmentPointList& points) {
  // Slots start as null and stay null for columns without a point, so readers must check each
  // entry.
  TreatmentPointList columns(columnGroup.size());
  for (const auto& p : points) {
    if (!p || p->channels.empty()) continue;
    for (std::size_t i = 0; i < columnGroup.size(); ++i) {
      if (columnGroup[i] == p->channels.front()) {
        // If two points share a first channel, the later one in the list takes the slot.
        columns[i] = p;
        break;
      }
    }
  }
  return columns;
}

TreatmentPointList TreatmentPlanPoints::getAllCurrentPoints(const TreatmentPointList& extraPoints) {
  TreatmentPointList all;
  if (selectedPlan == u"divergent") {
    // Derives the points afresh and replaces the stored recommendation; the lists are then read
    // from it directly, because the halves would lack the group points.
    getDivergentTreatment();
    if (!recommendation) return all;
    for (const auto* list :
         {&recommendation->groupPoints, &recommendation->primaryPoints, &recommendation->secondaryPoints})
      all.insert(all.end(), list->begin(), list->end());
    return all;
  }
  // Follows column order, primary before secondary, and passes on the null slots of empty columns.
  for (const auto* list : {&primaryFirstHalf, &primarySecondHalf, &secondaryFirstHalf, &secondarySecondHalf})
    all.insert(all.end(), list->begin(), list->end());
  all.insert(all.end(), extraPoints.begin(), extraPoints.end());
  return all;
}

}  // namespace vx
