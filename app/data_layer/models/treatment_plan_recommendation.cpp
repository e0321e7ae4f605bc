/*
 * Explains why a recommendation is in a plan by checking its stored channel and imbalance against
 * the analysis passed in. reasonText deals with an absent analysis and hands the rest to
 * getReason, which answers with one fixed text as soon as a check fails and asks
 * _channelImbalanceLabel for the wording only when the states match. The constructor names the
 * resource and its three relations.
 */
#include "data_layer/models/treatment_plan_recommendation.h"

#include <algorithm>
#include <utility>

#include "utils/constants/channel_names.h"
#include "utils/formatters/string_formatter.h"

namespace vx {
namespace {

const QString& practitionerSelected() {
  static const QString text = QStringLiteral("Practitioner Selected");
  return text;
}

data::Relation belongsTo(const char* resource, const char* foreignId) {
  return data::Relation{
      QString::fromLatin1(resource), data::RelationKind::belongsTo, QString::fromLatin1(foreignId), {}};
}

}  // namespace

TreatmentPlanRecommendation::TreatmentPlanRecommendation()
    : JsonApiRecord(QStringLiteral("treatment-plan-recommendations"),
                    {{QStringLiteral("attachment"), belongsTo("attachments", "attachment_uuid")},
                     {QStringLiteral("plan"), belongsTo("treatment-plans", "treatment_plan_uuid")},
                     {QStringLiteral("snapshot"), belongsTo("library-item-snapshots", "library_item_snapshot_uuid")}}) {
}

QString TreatmentPlanRecommendation::reasonText(const AnalysisChannelStates* analysis) const {
  if (!analysis) return practitionerSelected();
  return getReason(*analysis);
}

QString TreatmentPlanRecommendation::getReason(const AnalysisChannelStates& analysis) const {
  if (!imbalance || !channel) return practitionerSelected();
  const auto found =
      std::find_if(analysis.begin(), analysis.end(), [&](const AnalysisChannelState& c) { return c.name == *channel; });
  // The end iterator must be ruled out before found->state is read below.
  if (found == analysis.end()) return practitionerSelected();
  // Both states are lower-cased, so "HIGH" matches "high". The channel search above compares
  // exactly, so "lu" does not find "LU".
  if (found->state.toLower() != imbalance->toLower()) return practitionerSelected();
  return _channelImbalanceLabel();
}

QString TreatmentPlanRecommendation::_channelImbalanceLabel() const {
  // value_or keeps this public method from reading an unset field when it is called without
  // getReason's checks.
  const QString abbreviation = channel.value_or(QString());
  const std::optional<QString> name = channelFullName(abbreviation);
  return (name ? StringFormatter::ucfirst(*name) : abbreviation) + QLatin1Char(' ') +
         StringFormatter::ucfirst(imbalance.value_or(QString()));
}

}  // namespace vx
