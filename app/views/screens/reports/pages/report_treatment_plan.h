#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/office_visit.h"
#include "data_layer/models/report_preset.h"
#include "data_layer/models/treatment_plan.h"
#include "print/print_node.h"
#include "views/screens/reports/pages/report_page_context.h"

namespace vx::views::reports {

// One treatment plan: its points as a table, the care given in the clinic and at home, the points
// to treat at home with their pictures, and the plan's notes, each a card behind its own
// keep-together break. Which cards show is up to the template and what the plan holds.
struct ReportTreatmentPlan {
  static bool _showPoints(const ReportPreset& t, const TreatmentPlan& plan);
  static bool _showExpandedCare(const ReportPreset& t, const TreatmentPlan& plan);
  static bool _showHomecare(const ReportPreset& t, const TreatmentPlan& plan);
  static bool _showHomePoints(const ReportPreset& t, const TreatmentPlan& plan);
  static bool _showNotes(const ReportPreset& t, const TreatmentPlan& plan);
  static bool hasContent(const ReportPreset& t, const OfficeVisitItem& planItem);

  // "" for a point that is not sided, else "Both", "L", "R" or "" by its sides.
  static QString _sideLabel(const TreatmentPlanPoint& point);
  // The plan's recommendations by category (character codes, absent as empty), the plan's order
  // kept within a category.
  static QList<TreatmentPlanRecommendation> _sortedRecommendations(const TreatmentPlan& plan);
  // The estimate a recommendation card asks for its first entry, from `start`.
  static double _recommendationKeepHeight(const TreatmentPlanRecommendation& entry, double start, double width);
  static QString _homePointLine(const TreatmentPlanPoint& point);
  // The analysis of the plan's exam; none without an exam or when it cannot be had.
  static std::shared_ptr<const GraphDataBuilder> _tryAnalysis(const ReportPageContext& context,
                                                              const std::optional<OfficeVisitItem>& exam);

  // A card behind its break, with the free space it asks for.
  struct Card {
    QString name;
    double keepHeight = 0;  // the estimate before + 8 and the cap
    std::vector<pdf::NodePtr> views;  // page break, then the bordered card
  };
  static std::vector<Card> cards(const OfficeVisitItem& planItem, const ReportPageContext& context,
                                 const std::optional<OfficeVisitItem>& exam);
  static pdf::NodePtr build(const OfficeVisitItem& planItem, const ReportPageContext& context,
                            const std::optional<OfficeVisitItem>& exam);
};

}  // namespace vx::views::reports
