/*
 * Saves library items and keeps the id of their latest snapshot in step with the service.
 * Creating, updating in full and updating only the changes each wait for the reply, take the
 * snapshot id from it, and hand the same reply on to the caller.
 */
#include "data_layer/models/library_item.h"

#include "data_layer/models/record_changes.h"
#include "data_layer/cloud/cloud_access.h"

namespace vx {

LibraryItem::LibraryItem()
    : JsonApiRecord(
          QStringLiteral("library-items"),
          {{QStringLiteral("attachment"),
            data::Relation{
                QStringLiteral("attachments"), data::RelationKind::belongsTo, QStringLiteral("attachment_uuid"), {}}},
           {QStringLiteral("library"),
            data::Relation{
                QStringLiteral("libraries"), data::RelationKind::belongsTo, QStringLiteral("library_uuid"), {}}},
           {QStringLiteral("latest-snapshot"), data::Relation{QStringLiteral("library-item-snapshots"),
                                                              data::RelationKind::belongsTo,
                                                              QStringLiteral("latest_snapshot_uuid"),
                                                              {}}}}) {}

// Overwrites the stored id on every save, so it must be given the reply of the save just made, not
// an earlier one.
void LibraryItem::takeSnapshotId(const Json& reply) {
  latestSnapshotUuid = json::optString(reply, "latest_snapshot_uuid");
}

QCoro::Task<Json> LibraryItem::createRequest() {
  auto request = JsonApiRecord::create();
  Json reply = co_await request;
  takeSnapshotId(reply);
  co_return reply;
}

QCoro::Task<Json> LibraryItem::updateRequest() {
  auto request = JsonApiRecord::update();
  Json reply = co_await request;
  takeSnapshotId(reply);
  co_return reply;
}

QCoro::Task<Json> LibraryItem::updateChangesRequest(LibraryItem before) {
  Json changes = data::changedAttributes(before.toJson(), toJson(), includableResources);
  // The "remove" marker empties the file relation; the file's id beside it goes too.
  if (attachment && attachment->id == QLatin1String("remove")) changes["attachment_uuid"] = nullptr;
  auto request = updateModel(std::move(changes));
  Json reply = co_await request;
  takeSnapshotId(reply);
  co_return reply;
}

}  // namespace vx
