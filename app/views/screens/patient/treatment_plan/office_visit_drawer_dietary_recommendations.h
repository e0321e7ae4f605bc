#pragma once

// The read-only view of a plan's diet: the TCM patterns addressed and the recommended foods by
// category in rows of three, with the fixed guidance of the dietary recommendations.

#include <QList>
#include <QWidget>

#include "data_layer/models/treatment_plan.h"

namespace vx::views {

// The views of the plan's food map ("patterns", "foods"), parented to `parent`: the patterns part
// when it has patterns, the foods part when it has foods; none without a food map.
QList<QWidget*> dietaryRecommendationsWidgetList(const TreatmentPlan& plan, QWidget* parent);

// Whether the food map of the plan has a non-empty map under `key`.
bool hasFoodSection(const TreatmentPlan& plan, const char* key);

class OfficeVisitDrawerDietaryRecommendations : public QWidget {
  Q_OBJECT
public:
  static constexpr int columns = 3;
  static constexpr int textSize = 12;
  static constexpr int categoryGap = 20;

  explicit OfficeVisitDrawerDietaryRecommendations(const TreatmentPlan& plan, QWidget* parent = nullptr);
};

}  // namespace vx::views
