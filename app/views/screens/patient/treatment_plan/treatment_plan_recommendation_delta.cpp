/*
 * Builds a card's text as a JSON array of Quill operations, appended in the order in which they
 * are read.
 */
#include "views/screens/patient/treatment_plan/treatment_plan_recommendation_delta.h"

#include "core/graph/analysis_channel_states.h"
#include "rich_text/delta_helpers.h"
#include "views/shared/strings/treatment_plan_strings.h"

namespace vx::views {

Json buildTreatmentPlanRecommendationDelta(const GraphDataBuilder* graphDataBuilder,
                                           const TreatmentPlanRecommendation& recommendation,
                                           const std::optional<QString>& previousCategory) {
  namespace ps = plan_strings;
  Json delta = Json::array();
  const std::optional<QString>& category = recommendation.category;
  // For cards in the category order A, A, B the line appears on the first and the third.
  if (category && (!previousCategory || *previousCategory != *category))
    quill::appendLine(delta, ps::categoryPrefix + *category, Json{{"bold", true}, {"size", "14"}});
  if (recommendation.title) quill::appendLine(delta, *recommendation.title, Json{{"size", "14"}});
  if (recommendation.description && !recommendation.description->isEmpty()) {
    quill::appendDelta(delta, quill::parseDeltaOrPlain(recommendation.description));
    quill::appendBlankLine(delta);
  }
  // reasonText takes a pointer, so the states are kept in a local that outlives the call; without
  // a graph builder the pointer is null.
  std::optional<AnalysisChannelStates> states;
  if (graphDataBuilder) states = analysisChannelStates(*graphDataBuilder);
  quill::appendLine(delta, ps::reasonPrefix + recommendation.reasonText(states ? &*states : nullptr),
                    Json{{"size", "12"}});
  return delta;
}

}  // namespace vx::views
