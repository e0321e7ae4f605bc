#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/custom_protocol_point.h"

namespace vx {

// A point protocol the clinic composes itself (resource "custom-protocols"): a name and its
// points by name. The point records are never sent: a save carries the name and `pointNames`.
class CustomProtocol : public data::JsonApiRecord<CustomProtocol> {
public:
  CustomProtocol();

  std::optional<QString> name;
  std::optional<QList<CustomProtocolPoint>> points;  // relation "points" (hasMany), when included
  std::optional<QStringList> pointNames;  // "LU 9" and the like, in the clinic's order

  static auto fields() {
    using data::field;
    using C = CustomProtocol;
    return std::tuple_cat(data::baseFields<C>(),
                          std::make_tuple(field<C>("name", &C::name), field<C>("points", &C::points),
                                          field<C>("point_names", &C::pointNames)));
  }

  bool operator==(const CustomProtocol&) const = default;

  // The first page of up to 999 protocols, without their point records.
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<CustomProtocol>> fetchMany() {
    data::requireCloudAccess<Access>();
    return fetchManyRequest();
  }

private:
  QCoro::Task<data::SearchResult<CustomProtocol>> fetchManyRequest();
};

}  // namespace vx
