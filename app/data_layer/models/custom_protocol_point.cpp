/*
 * Binds a protocol point to its resource and to its owning protocol, through the same
 * "custom_protocol_uuid" that the protocol's "points" relation names; the two must stay equal.
 */
#include "data_layer/models/custom_protocol_point.h"

namespace vx {

CustomProtocolPoint::CustomProtocolPoint()
    : JsonApiRecord(QStringLiteral("custom-protocol-points"),
                    {{QStringLiteral("protocol"), data::Relation{QStringLiteral("custom-protocols"),
                                                                 data::RelationKind::belongsTo,
                                                                 QStringLiteral("custom_protocol_uuid"),
                                                                 {}}}}) {}

}  // namespace vx
