#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/point_function_to_point_info.h"

namespace vx::reference {

// One of the twelve channels as the cloud service describes it (resource "meridians", shared by
// all clinics, read only): its abbreviation, its number of points and, when included, its
// point-function entries. Not the analysis's channel record (vx::Meridian), which holds readings.
class Meridian : public data::JsonApiRecord<Meridian> {
public:
  Meridian();

  std::optional<QString> name;  // the abbreviation, e.g. "LU"
  std::optional<qint64> pointCount;
  std::optional<bool> hasFunctions;
  // Relation "point-function-to-point-info".
  std::optional<QList<PointFunctionToPointInfo>> pointFunctionToPointInfo;

  static auto fields() {
    using data::field;
    using M = Meridian;
    return std::tuple_cat(data::baseFields<M>(),
                          std::make_tuple(field<M>("name", &M::name), field<M>("point_count", &M::pointCount),
                                          field<M>("has_functions", &M::hasFunctions),
                                          field<M>("point-function-to-point-info", &M::pointFunctionToPointInfo)));
  }

  bool operator==(const Meridian&) const = default;

  // The first page of up to 999 channels with the given relations included. ParamException for
  // an include name other than "point-function-to-point-info" (nothing is sent).
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<Meridian>> fetchMany(QStringList include = {}) {
    data::requireCloudAccess<Access>();
    return fetchManyRequest(std::move(include));
  }

private:
  QCoro::Task<data::SearchResult<Meridian>> fetchManyRequest(QStringList include);
};

}  // namespace vx::reference
