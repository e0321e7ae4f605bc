/*
 * Copies name and state from the builder's treatment, skipping null channels, so a result's
 * position need not equal its channel index.
 */
#include "core/graph/analysis_channel_states.h"

namespace vx {

AnalysisChannelStates analysisChannelStates(const GraphDataBuilder& builder) {
  AnalysisChannelStates states;
  if (!builder.treatment) return states;
  states.reserve(qsizetype(builder.treatment->meridians.size()));
  for (const auto& channel : builder.treatment->meridians)
    if (channel) states.append(AnalysisChannelState{channel->name, channel->state});
  return states;
}

}  // namespace vx
