#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"

namespace vx {

// A measuring probe registered to the clinic (resource "probes"). Probes are never deleted.
class Probe : public data::JsonApiRecord<Probe> {
public:
  Probe();

  std::optional<QString> friendlyName;
  std::optional<QString> serialNumber;  // matches a Bluetooth probe to its record
  std::optional<QString> firmwareVersion;
  std::optional<Timestamp> lastUsedAt;

  // "id", "created_at", "updated_at" of the common fields only.
  static auto fields() {
    using data::field;
    using P = Probe;
    return std::make_tuple(field<P>("id", &data::JsonApiModel::id),
                           field<P>("created_at", &data::JsonApiModel::createdAt),
                           field<P>("updated_at", &data::JsonApiModel::updatedAt),
                           field<P>("friendly_name", &P::friendlyName), field<P>("serial_number", &P::serialNumber),
                           field<P>("firmware_version", &P::firmwareVersion), field<P>("last_used_at", &P::lastUsedAt));
  }

  bool operator==(const Probe&) const = default;

  // GET api/v1/probes?sort=-last_used_at&page[number]=1&page[size]=1000.
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<Probe>> fetchMany() {
    data::requireCloudAccess<Access>();
    return fetchManyRequest();
  }
  QCoro::Task<Json> destroy() = delete;

private:
  QCoro::Task<data::SearchResult<Probe>> fetchManyRequest();
};

}  // namespace vx
