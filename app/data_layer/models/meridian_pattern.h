#pragma once

#include <QList>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/food.h"
#include "data_layer/models/meridian.h"
#include "data_layer/models/pattern.h"

namespace vx::reference {

class MeridianPatternSymptom;

// A channel combined with a TCM pattern, with the foods advised for it and its symptoms
// (resource "meridian-patterns", shared by all clinics, read only).
class MeridianPattern : public data::JsonApiRecord<MeridianPattern> {
public:
  MeridianPattern();

  std::optional<Meridian> meridian;  // relation "meridian"
  std::optional<Pattern> pattern;  // relation "pattern"
  std::optional<QList<Food>> food;  // relation "food"
  std::optional<QList<MeridianPatternSymptom>> symptoms;  // relation "symptoms"

  static auto fields() {
    using data::field;
    using M = MeridianPattern;
    return std::tuple_cat(data::baseFields<M>(),
                          std::make_tuple(field<M>("meridian", &M::meridian), field<M>("pattern", &M::pattern),
                                          field<M>("food", &M::food), field<M>("symptoms", &M::symptoms)));
  }

  // Defined where MeridianPatternSymptom is complete.
  bool operator==(const MeridianPattern&) const;

  // The first page of up to 999 meridian patterns with the given relations included.
  // ParamException for an include name outside "meridian", "pattern", "food" and "symptoms"
  // (nothing is sent).
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<MeridianPattern>> fetchMany(QStringList include = {}) {
    data::requireCloudAccess<Access>();
    return fetchManyRequest(std::move(include));
  }

private:
  QCoro::Task<data::SearchResult<MeridianPattern>> fetchManyRequest(QStringList include);
};

}  // namespace vx::reference

#include "data_layer/models/meridian_pattern_symptom.h"
