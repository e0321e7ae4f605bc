#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data_layer/models/library.h"
#include "state/state.h"

namespace vx::providers {

// The clinic's custom treatment library: its categories (the first page of up to 1000) with
// their items, in the service's order. Renaming or creating a category publishes the changed list
// at once; deleting one and saving or deleting an item reload the list. Positions outside the
// list (negative or past the end) do nothing. Request errors reach the caller.
class LibraryCategories : public state::AsyncNotifier<QList<Library>> {
public:
  QCoro::Task<QList<Library>> build(state::Ref ref);

  // Without a position creates a category of that name, appended to the list; with one renames
  // the category there, which moves it to the end. Yields the category's id (also when this
  // provider was released meanwhile); none while no list is loaded or for a position outside it.
  QCoro::Task<std::optional<QString>> save(QString name, std::optional<qsizetype> position = std::nullopt);
  // Deletes the category at that position and reloads.
  QCoro::Task<> destroy(qsizetype position);
  // Saves an item of the category `libraryId` (a new one without `itemId`). A file given whole
  // (content, name and extension) is stored first and attached; else `removeFile` drops the
  // item's file, and otherwise the item keeps it. An update sends only what the form edits and
  // then refreshes the item's recommendation in the open patient's plan. Reloads the list; yields
  // the item's id and its latest snapshot id. Runs whether or not the list is loaded.
  QCoro::Task<QStringList> saveItem(std::optional<QString> content, std::optional<QString> channel,
                                    std::optional<QString> description, std::optional<QString> extension,
                                    std::optional<QString> filename, std::optional<QString> imbalance,
                                    QString libraryId, std::optional<QString> itemId, bool removeFile,
                                    std::optional<QString> title);
  // Deletes the item and reloads; nothing while no list is loaded.
  QCoro::Task<> deleteItem(QString itemId);
};

inline const auto libraryCategoriesProvider =
    state::asyncProvider<LibraryCategories>("libraryCategoriesProvider", state::Lifetime::released);

}  // namespace vx::providers
