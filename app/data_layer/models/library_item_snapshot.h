#pragma once

#include <QString>
#include <optional>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/attachment.h"
#include "data_layer/models/library_item.h"

namespace vx {

// A frozen copy of a library item's content (resource "library-item-snapshots"), made by the
// server after each change of the item; treatment-plan recommendations point at snapshots. It is
// only ever read from replies: its fields hold what the reply carried and have no requests.
class LibraryItemSnapshot : public data::JsonApiRecord<LibraryItemSnapshot> {
public:
  LibraryItemSnapshot();

  std::optional<QString> category;  // name of the item's category
  std::optional<QString> title;
  std::optional<QString> channel;
  std::optional<QString> imbalance;
  std::optional<QString> description;
  std::optional<Attachment> attachment;  // relation "attachment": the file at the time
  std::optional<LibraryItem> item;  // relation "item": the item it was taken from

  static auto fields() {
    using data::field;
    using S = LibraryItemSnapshot;
    return std::tuple_cat(data::baseFields<S>(),
                          std::make_tuple(field<S>("category", &S::category), field<S>("title", &S::title),
                                          field<S>("channel", &S::channel), field<S>("imbalance", &S::imbalance),
                                          field<S>("description", &S::description),
                                          field<S>("attachment", &S::attachment), field<S>("item", &S::item)));
  }

  bool operator==(const LibraryItemSnapshot&) const = default;
};

}  // namespace vx
