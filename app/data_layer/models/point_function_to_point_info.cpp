#include "data_layer/models/point_function_to_point_info.h"

namespace vx::reference {

PointFunctionToPointInfo::PointFunctionToPointInfo()
    : JsonApiRecord(QStringLiteral("point-function-to-point-info"), {}, data::inNamespace(QStringLiteral("api/landlord"))) {}

}  // namespace vx::reference
