#pragma once

#include <QList>
#include <QString>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/contracts/json_api_record.h"
#include "data_layer/models/library_item.h"

namespace vx {

// One category of the clinic's custom treatment library (resource "libraries"), with its items
// when a fetch included them.
class Library : public data::JsonApiRecord<Library> {
public:
  Library();

  std::optional<QString> name;
  std::optional<QList<LibraryItem>> items;  // relation "items" (hasMany: never sent)

  static auto fields() {
    using data::field;
    using L = Library;
    return std::tuple_cat(data::baseFields<L>(),
                          std::make_tuple(field<L>("name", &L::name), field<L>("items", &L::items)));
  }

  bool operator==(const Library&) const = default;

  // The first page of up to 1000 categories, with the given relations included ("items").
  template <class Access = data::CloudAccess>
  QCoro::Task<data::SearchResult<Library>> fetchMany(QStringList include) {
    data::requireCloudAccess<Access>();
    return fetchManyRequest(std::move(include));
  }

private:
  QCoro::Task<data::SearchResult<Library>> fetchManyRequest(QStringList include);
};

}  // namespace vx
