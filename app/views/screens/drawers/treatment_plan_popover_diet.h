#pragma once

// The DIET tab of the treatment plan drawer: the baseline chart of the newest exam not in
// screening mode picks a channel, the channel's TCM patterns are chosen into the plan (or "None"
// takes them all out), and the chosen patterns show with their symptoms. Only a visit of today
// changes the plan.

#include <QWidget>
#include <memory>

#include "core/graph/graph_data_builder.h"
#include "providers/meridian_pattern_provider.h"
#include "state/provider_watcher.h"
#include "views/screens/drawers/treatment_plan_tab.h"
#include "views/shared/context/screen_context.h"

class QVBoxLayout;

namespace vx::views {

// A numbered step heading: the number in a circle, then the title.
QWidget* stepTitle(int step, const QString& title, QWidget* parent = nullptr);

class TreatmentPlanPopoverDiet : public TreatmentPlanTab {
  Q_OBJECT
public:
  static constexpr int patternColumnWidth = 230;
  static constexpr int maxPatternsWithoutWarning = 3;

  TreatmentPlanPopoverDiet(ScreenContext context, PlanRecord plan, Timestamp visitDate, QWidget* parent = nullptr);
  void setPlan(PlanRecord plan) override;

  const QString& chosenChannel() const { return chosen_; }
  bool isPatternSelected(const QString& meridianId, const QString& patternId) const;
  QStringList meridiansSelected() const;

private:
  void rebuild();
  QWidget* buildNoExam();
  QWidget* buildChooser(const GraphDataBuilder& analysis,
                        const providers::SharedList<reference::MeridianPattern>& patterns);
  void tapPattern(const reference::MeridianPattern& pattern);
  void tapNone(const providers::SharedList<reference::MeridianPattern>& patterns);
  bool visitIsToday() const;

  ScreenContext context_;
  PlanRecord plan_;
  Timestamp visitDate_;
  QString chosen_ = QStringLiteral("LU");
  state::ProviderWatcher watcher_;
  QVBoxLayout* column_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace vx::views
