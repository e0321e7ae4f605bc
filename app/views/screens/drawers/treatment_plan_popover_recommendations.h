#pragma once

// The CUSTOM TREATMENTS tab of the treatment plan drawer: the plan's custom treatments as cards
// with their care boxes, the way to the library editor, and the library items that match the
// imbalanced channels of the newest exam, ready to be ticked into the plan.

#include <QList>
#include <QPointer>
#include <memory>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/library.h"
#include "views/screens/drawers/side_drawer.h"
#include "state/provider_watcher.h"
#include "views/screens/drawers/treatment_plan_tab.h"
#include "views/shared/context/screen_context.h"

class QVBoxLayout;

namespace vx::views {

// The suggestions of the graph findings: for each channel of the analysis that is not "Normal",
// in channel order, the library items (libraries in order, their items in order) of that channel
// and imbalance (ignoring case) that the plan does not hold yet, as new recommendations of the
// item's latest snapshot, both care flags off.
QList<TreatmentPlanRecommendation> suggestedRecommendations(const GraphDataBuilder& graphDataBuilder,
                                                            const QList<Library>& libraries,
                                                            const QList<TreatmentPlanRecommendation>& planned);
// The recommendations ordered by category (none counting as empty), ascending.
QList<TreatmentPlanRecommendation> sortedRecommendations(QList<TreatmentPlanRecommendation> recommendations);

class TreatmentPlanPopoverRecommendations : public TreatmentPlanTab {
  Q_OBJECT
public:
  TreatmentPlanPopoverRecommendations(ScreenContext context, PlanRecord plan, QPointer<SideDrawer> popoverController,
                                      QWidget* parent = nullptr);
  ~TreatmentPlanPopoverRecommendations() override;
  void setPlan(PlanRecord plan) override;

private:
  void rebuild();
  QWidget* recommendationsWithGraphContext(std::shared_ptr<const GraphDataBuilder> graphDataBuilder);
  QWidget* _recommendationsList(const std::shared_ptr<const GraphDataBuilder>& graphDataBuilder,
                                const QList<TreatmentPlanRecommendation>& sorted, QWidget* parent);
  QWidget* _suggestedTreatmentsSection(const std::shared_ptr<const GraphDataBuilder>& graphDataBuilder,
                                       const QList<Library>& libraries, QWidget* parent);
  QWidget* analysisError(const std::exception_ptr& error);

  ScreenContext context_;
  PlanRecord plan_;
  QPointer<SideDrawer> popoverController_;
  state::ProviderWatcher watcher_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace vx::views
