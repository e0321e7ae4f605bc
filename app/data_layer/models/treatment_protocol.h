#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"

namespace vx::reference {

// A built-in treatment protocol (resource "treatment-protocols", shared by all clinics, read
// only), or one of the clinic's custom protocols shown beside them. Not the analysis's protocol
// derivation (vx::TreatmentProtocol).
class TreatmentProtocol : public data::JsonApiRecord<TreatmentProtocol> {
public:
  TreatmentProtocol();

  std::optional<QString> condition;  // the title
  // Point names separated by ", "; empty or null: none.
  std::optional<QString> primaryPoints;
  std::optional<QString> secondaryPoints;
  std::optional<QString> conditionalPoints;
  // Not part of the JSON: true only for a clinic's custom protocol listed with the built-in ones.
  bool isCustomProtocol = false;

  QStringList primaryPointNames() const { return pointNames(primaryPoints); }
  QStringList secondaryPointNames() const { return pointNames(secondaryPoints); }
  QStringList conditionalPointNames() const { return pointNames(conditionalPoints); }
  static QStringList pointNames(const std::optional<QString>& points);

  static auto fields() {
    using data::field;
    using T = TreatmentProtocol;
    return std::tuple_cat(
        data::baseFields<T>(),
        std::make_tuple(field<T>("condition", &T::condition), field<T>("primary_points", &T::primaryPoints),
                        field<T>("secondary_points", &T::secondaryPoints),
                        field<T>("conditional_points", &T::conditionalPoints)));
  }

  bool operator==(const TreatmentProtocol&) const = default;

  // The first page of up to 999 protocols.
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<TreatmentProtocol>> fetchMany() {
    data::requireCloudAccess<Access>();
    return fetchManyRequest();
  }

private:
  QCoro::Task<data::SearchResult<TreatmentProtocol>> fetchManyRequest();
};

}  // namespace vx::reference
