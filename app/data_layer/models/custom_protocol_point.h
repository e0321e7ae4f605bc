#pragma once

#include <optional>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/shared_record.h"

namespace vx {

class CustomProtocol;

// One point of a clinic's custom protocol (resource "custom-protocol-points"); read only inside
// its protocol. The owning protocol lists its points, so it is held through SharedRecord.
class CustomProtocolPoint : public data::JsonApiRecord<CustomProtocolPoint> {
public:
  CustomProtocolPoint();

  std::optional<int> pointInfoId;  // number of the point's reference entry
  std::optional<SharedRecord<CustomProtocol>> protocol;  // relation "protocol"

  static auto fields() {
    using data::field;
    using P = CustomProtocolPoint;
    return std::tuple_cat(data::baseFields<P>(), std::make_tuple(field<P>("point_info_id", &P::pointInfoId),
                                                                 field<P>("protocol", &P::protocol)));
  }

  bool operator==(const CustomProtocolPoint&) const = default;
};

}  // namespace vx

#include "data_layer/models/custom_protocol.h"
