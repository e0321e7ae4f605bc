#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/treatment_plan.h"

namespace vx {

class ReportPreset;

// One line of a treatment plan (resource "treatment-plan-points"): a body or ear point, or a
// named item, with the sides to treat, the modality, the analysis's reason and the care flags.
// Also the presentation rules every plan view shares: sort group, pair orders, colours, names.
class TreatmentPlanPoint : public data::JsonApiRecord<TreatmentPlanPoint> {
public:
  TreatmentPlanPoint();

  std::optional<qint64> itemId;  // numbered by the service on create
  std::optional<QString> itemType;  // "body" or "ear"
  std::optional<QString> itemName;  // e.g. "LU 9", "Master Oscillation Point"
  std::optional<QString> itemAbbreviation;
  std::optional<bool> left = false;
  std::optional<bool> right = false;
  std::optional<QString> treatmentModality;  // "treat", "tonify", "sedate" or "jing_well"
  std::optional<QString> itemReason;  // none for a point chosen by hand
  std::optional<bool> treatAtHome = false;
  std::optional<bool> treatedInOffice = true;
  std::optional<qint64> sortOrder;
  std::optional<qint64> divergentSortOrder;
  // Relation "plan": a new point is attached to its plan by putting the plan here.
  std::optional<TreatmentPlan> plan;

  static auto fields() {
    using data::field;
    using P = TreatmentPlanPoint;
    return std::tuple_cat(
        data::baseFields<P>(),
        std::make_tuple(field<P>("item_id", &P::itemId), field<P>("item_type", &P::itemType),
                        field<P>("item_name", &P::itemName), field<P>("item_abbreviation", &P::itemAbbreviation),
                        field<P>("left", &P::left), field<P>("right", &P::right),
                        field<P>("treatment_modality", &P::treatmentModality), field<P>("item_reason", &P::itemReason),
                        field<P>("treat_at_home", &P::treatAtHome), field<P>("treated_in_office", &P::treatedInOffice),
                        field<P>("sort_order", &P::sortOrder), field<P>("divergent_sort_order", &P::divergentSortOrder),
                        field<P>("plan", &P::plan)));
  }

  bool operator==(const TreatmentPlanPoint&) const = default;

  // The standard create; then `itemId` from the reply's "item_id" (JsonTypeError when it is
  // present and not a number).
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> create() {
    data::requireCloudAccess<Access>();
    return createRequest();
  }

  // 1 extraordinary-vessel pair, 2 yin/yang divergence pair, 3 left/right divergence pair,
  // 4 anything else (no reason, or the plain "treat" modality).
  int group() const;
  // The row colour of the point's group; group 4 is white in a report (a template given) and
  // transparent on screen.
  QColor groupColor(const ReportPreset* reportPreset = nullptr) const;
  // Red for "tonify", blue for "sedate", dark navy otherwise.
  QColor pointColor() const;
  // "Master Osc. Point" for "Master Oscillation Point", "" without a name, else the name.
  QString itemDisplayName() const;
  // No type, or a type that reads "Body" once capitalised word by word.
  bool isBodyPoint() const;
  // True for a named item that is not a channel point written "<channel> <number>" (names
  // beginning with "EX" always count as extra points).
  bool isExtraPoint() const;

  // The orders of the sort groups, each on one group's points; each returns a new list.
  // Points of the same name together, names in order of first appearance, unnamed points last.
  static QList<TreatmentPlanPoint> _sortLeftRightDivergencePairs(const QList<TreatmentPlanPoint>& points);
  // The yin/yang divergence pairs, table order, each pair's later point first; the rest after.
  static QList<TreatmentPlanPoint> _sortYinYangDivergencePairs(const QList<TreatmentPlanPoint>& points);
  // The same over the extraordinary-vessel divergences; a point pairs only under its divergence's
  // exact reason.
  static QList<TreatmentPlanPoint> _sortExtraordinaryVesselPairs(const QList<TreatmentPlanPoint>& points);

private:
  QCoro::Task<Json> createRequest();
};

}  // namespace vx
