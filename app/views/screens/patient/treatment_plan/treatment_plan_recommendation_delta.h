#pragma once

#include <QString>
#include <optional>

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/treatment_plan_recommendation.h"
#include "utils/json.h"

namespace vx::views {

// The rich text of a custom treatment card: the category line "Category: <category>" (bold, size
// "14") when the category differs from `previousCategory`, the title line (size "14"), the
// description's operations followed by a blank line when it has any, and always the reason line
// "Reason: <reason>" (size "12"), the reason read against the analysis when one is given.
Json buildTreatmentPlanRecommendationDelta(const GraphDataBuilder* graphDataBuilder,
                                           const TreatmentPlanRecommendation& recommendation,
                                           const std::optional<QString>& previousCategory);

}  // namespace vx::views
