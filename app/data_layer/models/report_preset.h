#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/attachment.h"
#include "utils/timestamp.h"

namespace vx {

// A report template of the clinic (resource "report-presets"): a name, an optional cover page
// and one switch per section of the visit report (true: the report has that section).
//
// Reading is strict: the first three switches read a missing key or null as false, the other 24
// must be present as booleans, or the reply is refused with a type error.
class ReportPreset : public data::JsonApiRecord<ReportPreset> {
public:
  ReportPreset();

  std::optional<QString> name;
  std::optional<QString> attachmentUuid;  // id of the cover-page attachment
  std::optional<bool> isDefault;
  std::optional<Timestamp> lastUsedAt;
  std::optional<QString> description;

  std::optional<bool> scanSummary = false;
  std::optional<bool> meridianBalanceSummary = false;
  std::optional<bool> insightsPage = false;  // care plan summary
  std::optional<bool> graphsBaseline = false;
  std::optional<bool> graphsYinYang = false;
  std::optional<bool> graphsEnergyCycle = false;  // horary graph as bars
  std::optional<bool> graphsOrb = false;
  std::optional<bool> graphsOrbSimple = false;
  std::optional<bool> graphsOrbExpert = false;
  std::optional<bool> graphsHorary = false;  // round form
  std::optional<bool> graphs5Elements = false;
  std::optional<bool> graphsByElement = false;
  std::optional<bool> graphsRatios = false;
  std::optional<bool> graphsInformation = false;
  std::optional<bool> graphsGraphChanges = false;
  std::optional<bool> graphsMusculoskeletal = false;
  std::optional<bool> clinicTreatmentPoints = false;
  std::optional<bool> clinicExpandedCare = false;
  std::optional<bool> homeTreatmentPoints = false;
  std::optional<bool> homeHomecare = false;
  std::optional<bool> dietaryFoodList = false;
  std::optional<bool> dietaryTcmPatterns = false;
  std::optional<bool> notes = false;
  std::optional<bool> attachments = false;
  std::optional<bool> chiefComplaints = false;
  std::optional<bool> photos = false;
  std::optional<bool> locationIndications = false;

  // Relation "attachment": the cover page. An attachment whose id is "remove" takes it away.
  std::optional<Attachment> attachment;

  static auto fields() {
    using data::field;
    using data::requiredField;
    using P = ReportPreset;
    return std::tuple_cat(
        data::baseFields<P>(),
        std::make_tuple(field<P>("name", &P::name), field<P>("attachment_uuid", &P::attachmentUuid),
                        field<P>("is_default", &P::isDefault), field<P>("last_used_at", &P::lastUsedAt),
                        field<P>("description", &P::description)),
        std::make_tuple(data::falseIfMissing<P>("scan_summary", &P::scanSummary),
                        data::falseIfMissing<P>("meridian_balance_summary", &P::meridianBalanceSummary),
                        data::falseIfMissing<P>("insights_page", &P::insightsPage)),
        std::make_tuple(requiredField<P>("graphs_baseline", &P::graphsBaseline),
                        requiredField<P>("graphs_yin_yang", &P::graphsYinYang),
                        requiredField<P>("graphs_energy_cycle", &P::graphsEnergyCycle),
                        requiredField<P>("graphs_orb", &P::graphsOrb),
                        requiredField<P>("graphs_orb_simple", &P::graphsOrbSimple),
                        requiredField<P>("graphs_orb_expert", &P::graphsOrbExpert),
                        requiredField<P>("graphs_horary", &P::graphsHorary),
                        requiredField<P>("graphs_5_elements", &P::graphs5Elements),
                        requiredField<P>("graphs_by_element", &P::graphsByElement),
                        requiredField<P>("graphs_ratios", &P::graphsRatios),
                        requiredField<P>("graphs_information", &P::graphsInformation),
                        requiredField<P>("graphs_graph_changes", &P::graphsGraphChanges),
                        requiredField<P>("graphs_musculoskeletal", &P::graphsMusculoskeletal)),
        std::make_tuple(
            requiredField<P>("clinic_treatment_points", &P::clinicTreatmentPoints),
            requiredField<P>("clinic_expanded_care", &P::clinicExpandedCare),
            requiredField<P>("home_treatment_points", &P::homeTreatmentPoints),
            requiredField<P>("home_homecare", &P::homeHomecare),
            requiredField<P>("dietary_food_list", &P::dietaryFoodList),
            requiredField<P>("dietary_tcm_patterns", &P::dietaryTcmPatterns), requiredField<P>("notes", &P::notes),
            requiredField<P>("attachments", &P::attachments), requiredField<P>("chief_complaints", &P::chiefComplaints),
            requiredField<P>("photos", &P::photos), requiredField<P>("location_indications", &P::locationIndications)),
        std::make_tuple(field<P>("attachment", &P::attachment)));
  }

  bool operator==(const ReportPreset&) const = default;

  // The first page of up to 100 presets, with the given relations included ("attachment").
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<ReportPreset>> fetchMany(QStringList include) {
    data::requireCloudAccess<Access>();
    return fetchManyRequest(std::move(include));
  }

  // The same preset, cover page included; a given last-use time replaces the old one.
  ReportPreset copyWith(std::optional<Timestamp> newLastUsedAt = std::nullopt) const;

private:
  QCoro::Task<data::SearchResult<ReportPreset>> fetchManyRequest(QStringList include);
};

}  // namespace vx
