#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/food.h"
#include "data_layer/models/meridian.h"
#include "data_layer/models/meridian_pattern.h"
#include "data_layer/models/pattern.h"
#include "data_layer/models/treatment_plan.h"

namespace vx {

// One dietary pattern of a plan (resource "treatment-plan-foods"): a channel with a TCM pattern,
// the pattern's foods and its symptoms.
class TreatmentPlanFood : public data::JsonApiRecord<TreatmentPlanFood> {
public:
  TreatmentPlanFood();

  std::optional<QString> meridianPatternUuid;
  std::optional<TreatmentPlan> plan;  // relation "plan"
  std::optional<reference::MeridianPattern> meridianPattern;  // relation "meridian-pattern"
  std::optional<reference::Meridian> meridian;  // relation "meridian"
  std::optional<reference::Pattern> pattern;  // relation "pattern"
  std::optional<QList<reference::Food>> food;  // relation "food"
  std::optional<QString> meridianUuid;
  std::optional<QString> patternUuid;
  std::optional<QList<reference::MeridianPatternSymptom>> symptoms;  // relation "symptoms"

  static auto fields() {
    using data::field;
    using F = TreatmentPlanFood;
    return std::tuple_cat(
        data::baseFields<F>(),
        std::make_tuple(field<F>("meridian_pattern_uuid", &F::meridianPatternUuid), field<F>("plan", &F::plan),
                        field<F>("meridian-pattern", &F::meridianPattern), field<F>("meridian", &F::meridian),
                        field<F>("pattern", &F::pattern), field<F>("food", &F::food),
                        field<F>("meridian_uuid", &F::meridianUuid), field<F>("pattern_uuid", &F::patternUuid),
                        field<F>("symptoms", &F::symptoms)));
  }

  bool operator==(const TreatmentPlanFood&) const = default;

  // POST api/v1/treatment-plan-foods?include=symptoms; the symptoms of the reply, when it has
  // any, replace the record's. JsonTypeError when they are not a list of objects.
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> create() {
    data::requireCloudAccess<Access>();
    return createRequest();
  }
  // The first page of up to 999 entries for the filters, with the given relations ("food" may be
  // named but is never asked for). ParamException for an include name outside the six relations
  // (nothing is sent).
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<TreatmentPlanFood>> fetchMany(Json filters, QStringList include = {}) {
    data::requireCloudAccess<Access>();
    return fetchManyRequest(std::move(filters), std::move(include));
  }

private:
  QCoro::Task<Json> createRequest();
  QCoro::Task<data::SearchResult<TreatmentPlanFood>> fetchManyRequest(Json filters, QStringList include);
};

}  // namespace vx
