#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"

namespace vx {

// A treatment technique the clinic offers for a kind of point (resource "treatment-types").
class TreatmentType : public data::JsonApiRecord<TreatmentType> {
public:
  TreatmentType();

  std::optional<QString> name;
  std::optional<QString> treatmentType;  // kind of point: compared with a plan point's item type ("body", "ear")
  std::optional<bool> isDefault;  // preselected for its kind of point

  static auto fields() {
    using data::field;
    using T = TreatmentType;
    return std::tuple_cat(data::baseFields<T>(),
                          std::make_tuple(field<T>("name", &T::name), field<T>("treatment_type", &T::treatmentType),
                                          field<T>("is_default", &T::isDefault)));
  }

  bool operator==(const TreatmentType&) const = default;

  // The first page of up to 100 types.
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<TreatmentType>> fetchMany() {
    data::requireCloudAccess<Access>();
    return fetchManyRequest();
  }

private:
  QCoro::Task<data::SearchResult<TreatmentType>> fetchManyRequest();
};

}  // namespace vx
