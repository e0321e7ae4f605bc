#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/treatment_derivation/exam_history_query.h"
#include "core/treatment_derivation/treatment_point.h"
#include "data_layer/models/preference.h"

namespace vx {

class Treatment;

// The suggested points of one analysis for one treatment option and one graph type: the
// option's recommendation and its primary and secondary points arranged in the channel columns
// of the graph type (one position per channel, null where no point). Derived once by
// getTreatmentPlanPoints, then only read.
class TreatmentPlanPoints {
public:
  std::shared_ptr<const Treatment> treatment;
  std::optional<TreatmentRecommendation> recommendation;
  TreatmentPointList primaryFirstHalf;
  TreatmentPointList primarySecondHalf;
  TreatmentPointList secondaryFirstHalf;
  TreatmentPointList secondarySecondHalf;
  TenantPreferences preferences;
  std::optional<bool> eamEnabled = false;
  int selectedGraphTypeIndex = 0;
  // "basic", "advanced", "expert", "auricular points", "back shu" or "divergent".
  QString selectedPlan = QStringLiteral("basic");
  // Where the expert option reads earlier exams.
  std::shared_ptr<const ExamHistoryQuery> examHistory = installedExamHistoryQuery();

  // The same analysis, preferences, EAM flag and history with the given graph type and option (or
  // these), no recommendation and empty lists.
  TreatmentPlanPoints copyWith(std::optional<int> graphTypeIndex = std::nullopt,
                               std::optional<QString> plan = std::nullopt) const;

  // Derives the recommendation of `selectedPlan` and the column lists. The value must stay alive
  // until it completes. Errors of the derivation (the expert option's queries) reach the caller.
  QCoro::Task<> getTreatmentPlanPoints();

  std::optional<TreatmentRecommendation> getBasicTreatment();
  std::optional<TreatmentRecommendation> getAdvanceTreatment();
  QCoro::Task<std::optional<TreatmentRecommendation>> getExpertTreatment();
  std::optional<TreatmentRecommendation> getAuricularTreatment();
  std::optional<TreatmentRecommendation> getBackShuTreatment();
  std::optional<TreatmentRecommendation> getDivergentTreatment();

  // Fills the column lists of a graph type from `recommendation`.
  void getFilteredTreatmentPlanPoints(int graphTypeIndex);
  // One column list for a group of channels: each point at the position of its first channel, a
  // later point replacing an earlier one; a point without channels, or whose first channel is not
  // in the group, is not placed.
  static TreatmentPointList getTreatmentPoints(const std::vector<QString>& columnGroup,
                                               const TreatmentPointList& points);
  // Every point of the current suggestion, null slots included, then `extraPoints`; for
  // "divergent" the divergent points derived again (group, primary, secondary).
  TreatmentPointList getAllCurrentPoints(const TreatmentPointList& extraPoints);

  // The channel groups of the columns of a graph type; empty groups for an index without columns.
  static std::pair<std::vector<QString>, std::vector<QString>> columnGroups(int graphTypeIndex);
};

}  // namespace vx
