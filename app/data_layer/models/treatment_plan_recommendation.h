#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/attachment.h"
#include "data_layer/models/library_item_snapshot.h"
#include "data_layer/models/treatment_plan.h"

namespace vx {

// One channel of the analysis a plan is shown with: its abbreviation and its current state
// ("High", "Low", "Split", "Normal"). The analysis layer makes these from its channel records.
struct AnalysisChannelState {
  QString name;
  QString state;
  bool operator==(const AnalysisChannelState&) const = default;
};
using AnalysisChannelStates = QList<AnalysisChannelState>;

// A custom treatment from the clinic's library placed in a plan, for the office visit or for
// home care (resource "treatment-plan-recommendations"). The service creates and changes these
// through the plan's "update-recommendation" action.
class TreatmentPlanRecommendation : public data::JsonApiRecord<TreatmentPlanRecommendation> {
public:
  TreatmentPlanRecommendation();

  std::optional<QString> category;
  std::optional<QString> title;
  std::optional<QString> channel;  // abbreviation, e.g. "LU"; none without the analysis
  std::optional<QString> imbalance;  // "High", "Low", "Split" (any case)
  std::optional<QString> description;
  std::optional<bool> treatAtHome;
  std::optional<bool> treatedInOffice;
  std::optional<QString> libraryItemSnapshotUuid;
  std::optional<QString> libraryItemUuid;
  std::optional<QString> attachmentUuid;
  std::optional<QString> attachmentFilename;
  std::optional<QString> attachmentExtension;
  std::optional<Attachment> attachment;  // relation "attachment"
  std::optional<TreatmentPlan> plan;  // relation "plan"
  std::optional<LibraryItemSnapshot> snapshot;  // relation "snapshot"

  static auto fields() {
    using data::field;
    using R = TreatmentPlanRecommendation;
    return std::tuple_cat(
        data::baseFields<R>(),
        std::make_tuple(
            field<R>("category", &R::category), field<R>("title", &R::title), field<R>("channel", &R::channel),
            field<R>("imbalance", &R::imbalance), field<R>("description", &R::description),
            field<R>("treat_at_home", &R::treatAtHome), field<R>("treated_in_office", &R::treatedInOffice),
            field<R>("library_item_snapshot_uuid", &R::libraryItemSnapshotUuid),
            field<R>("library_item_uuid", &R::libraryItemUuid), field<R>("attachment_uuid", &R::attachmentUuid),
            field<R>("attachment_filename", &R::attachmentFilename),
            field<R>("attachment_extension", &R::attachmentExtension)),
        std::make_tuple(field<R>("attachment", &R::attachment), field<R>("plan", &R::plan),
                        field<R>("snapshot", &R::snapshot)));
  }

  bool operator==(const TreatmentPlanRecommendation&) const = default;

  // "Practitioner Selected" without an analysis (nullptr), else getReason.
  QString reasonText(const AnalysisChannelStates* analysis) const;
  // The channel's name and the imbalance ("Liver High") when the analysis has the channel in
  // the recommended imbalance (any case), else "Practitioner Selected".
  QString getReason(const AnalysisChannelStates& analysis) const;
  // The channel's full name (or the abbreviation as it is outside the twelve), a blank and the
  // imbalance with its first letter upper-cased.
  QString _channelImbalanceLabel() const;
};

}  // namespace vx
