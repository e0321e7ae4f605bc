#pragma once

#include "core/graph/graph_data_builder.h"
#include "data_layer/models/treatment_plan_recommendation.h"

namespace vx {

// The channel names and current states of a builder's analysis, in channel order, as a plan's
// recommendations read them; empty when the builder holds no analysis.
AnalysisChannelStates analysisChannelStates(const GraphDataBuilder& builder);

}  // namespace vx
