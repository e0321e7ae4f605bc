#pragma once

#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/attachment.h"
#include "data_layer/models/shared_record.h"

namespace vx {

class Library;
class LibraryItemSnapshot;

// One custom treatment of a library category (resource "library-items"): a title, the channel
// and channel state it addresses, a rich-text description and an optional attached file. The
// server keeps a snapshot of the item after every change and reports the newest one's id.
//
// The category and the newest snapshot point back at items, so they are held through
// SharedRecord (a copy of the item shares them; equality still compares their values).
class LibraryItem : public data::JsonApiRecord<LibraryItem> {
public:
  LibraryItem();

  std::optional<QString> title;
  std::optional<QString> channel;  // channel abbreviation, such as "LU"
  std::optional<QString> imbalance;  // channel state word, such as "High" or "Low"
  std::optional<QString> description;  // JSON text of a rich-text document
  std::optional<QString> latestSnapshotUuid;
  std::optional<QString> libraryUuid;
  std::optional<QString> attachmentUuid;
  std::optional<QString> attachmentFilename;
  std::optional<QString> attachmentExtension;
  // Relation "attachment"; an attachment whose id is "remove" drops the item's file.
  std::optional<Attachment> attachment;
  // Relation "library"; a library holding only an id files the item under that category.
  std::optional<SharedRecord<Library>> library;
  // Relation "latest-snapshot".
  std::optional<SharedRecord<LibraryItemSnapshot>> latestSnapshot;

  static auto fields() {
    using data::field;
    using I = LibraryItem;
    return std::tuple_cat(
        data::baseFields<I>(),
        std::make_tuple(
            field<I>("title", &I::title), field<I>("channel", &I::channel), field<I>("imbalance", &I::imbalance),
            field<I>("description", &I::description), field<I>("latest_snapshot_uuid", &I::latestSnapshotUuid),
            field<I>("library_uuid", &I::libraryUuid), field<I>("attachment_uuid", &I::attachmentUuid),
            field<I>("attachment_filename", &I::attachmentFilename),
            field<I>("attachment_extension", &I::attachmentExtension), field<I>("attachment", &I::attachment),
            field<I>("library", &I::library), field<I>("latest-snapshot", &I::latestSnapshot)));
  }

  bool operator==(const LibraryItem&) const = default;

  // The standard create and update; afterwards the item holds the newest snapshot id the reply
  // reports (null when the reply has none). A failed request changes nothing.
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> create() {
    data::requireCloudAccess<Access>();
    return createRequest();
  }
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> update() {
    data::requireCloudAccess<Access>();
    return updateRequest();
  }
  // PATCH of only the attributes that differ from `before`: for an item built from a few edited
  // values (an id, the texts, the category), so that what it does not hold (the file's name and
  // id) is not cleared on the server; with the "remove" marker as its file it also clears
  // "attachment_uuid". Takes the snapshot id from the reply like update().
  template <class Access = data::CloudAccess>
  QCoro::Task<Json> updateChanges(LibraryItem before) {
    data::requireCloudAccess<Access>();
    return updateChangesRequest(std::move(before));
  }

private:
  void takeSnapshotId(const Json& reply);

private:
  QCoro::Task<Json> createRequest();
  QCoro::Task<Json> updateRequest();
  QCoro::Task<Json> updateChangesRequest(LibraryItem before);
};

}  // namespace vx

// The category and snapshot types complete the item's relations for every includer.
#include "data_layer/models/library.h"
#include "data_layer/models/library_item_snapshot.h"
