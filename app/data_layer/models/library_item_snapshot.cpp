/*
 * Describes the library-item-snapshots resource to the JSON:API base. Both relations are
 * belongsTo; their keys are the relation names that fields() uses in the header, and each goes
 * with its own id attribute.
 */
#include "data_layer/models/library_item_snapshot.h"

namespace vx {

LibraryItemSnapshot::LibraryItemSnapshot()
    : JsonApiRecord(
          QStringLiteral("library-item-snapshots"),
          {{QStringLiteral("attachment"),
            data::Relation{
                QStringLiteral("attachments"), data::RelationKind::belongsTo, QStringLiteral("attachment_uuid"), {}}},
           {QStringLiteral("item"), data::Relation{QStringLiteral("library-items"),
                                                   data::RelationKind::belongsTo,
                                                   QStringLiteral("library_item_uuid"),
                                                   {}}}}) {}

}  // namespace vx
