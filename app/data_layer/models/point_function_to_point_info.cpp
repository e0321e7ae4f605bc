/*
 * Binds the record to its resource under api/landlord and reduces a grouped entry to the plain
 * point record.
 */
#include "data_layer/models/point_function_to_point_info.h"

namespace vx::reference {

PointFunctionToPointInfo::PointFunctionToPointInfo()
    : JsonApiRecord(QStringLiteral("point-function-to-point-info"), {},
                    data::inNamespace(QStringLiteral("api/landlord"))) {}

// The function name is dropped, as the result has no member for it; texts that are none stay none.
PointInformation PointFunctionToPointInfo::pointInformation() const {
  PointInformation info;
  info.pointName = pointName;
  info.englishName = englishName;
  info.chineseName = chineseName;
  info.location = location;
  info.attributes = attributes;
  info.tcmActions = tcmActions;
  info.indications = indications;
  info.cautions = cautions;
  info.needleInfo = needleInfo;
  return info;
}

}  // namespace vx::reference
