#pragma once

// What the library screens show, without widgets: the items linked to their categories, the
// listed and recommended items of the library screen, the editor's groups, and the small rules
// both screens share (the plan's entry of an item, the text an item is searched by).

#include <QList>
#include <functional>
#include <QSet>
#include <QString>
#include <optional>
#include <utility>

#include "data_layer/models/library.h"
#include "data_layer/models/library_item.h"
#include "data_layer/models/treatment_plan_recommendation.h"
#include "state/state.h"

#include <qcoro/qcorotask.h>

namespace vx::views::library {

// The channel codes in the order recommendations are taken, with the names the editor shows.
const QList<std::pair<QString, QString>>& channelTable();
// The imbalance values with the names the editor shows.
const QList<std::pair<QString, QString>>& imbalanceTable();

// Every item of every category, category after category in list order, each linked to a light
// copy of its category (id and name only).
QList<LibraryItem> linkedItems(const QList<Library>& categories);

// The library screen's category choices: -1 for every category, then each position with the
// category's name, else its id, else the position in digits.
QList<std::pair<int, QString>> categoryChoices(const QList<Library>& categories);

// A stored description as readers take it: a doubly escaped line break becomes a line break.
QString repairedDescription(const QString& stored);
// The plain text of a stored description; the text itself when it is no delta document, empty
// without one.
QString descriptionPlainText(const std::optional<QString>& description);
// The card's one-line summary of a description: its first line (the first insert up to its first
// line break), or, for a description whose first insert is no text, the first line of its plain
// text; nothing for an empty document or none.
QString descriptionFirstLine(const std::optional<QString>& description);

// The library screen's listed items: all (chosen -1) or one category's, narrowed to the items
// whose title or description text contains `search`, ignoring case.
QList<LibraryItem> listedItems(const QList<Library>& categories, int chosen, const QString& search);
// The listed items the analysis recommends: for each channel in the order of channelTable whose
// state is not "Normal", the listed items of that channel and state (ignoring case), of
// `categoryId`'s category when one is given.
QList<LibraryItem> recommendedItems(const AnalysisChannelStates& channels, const QList<LibraryItem>& listed,
                                    const std::optional<QString>& categoryId);

// The plan's entry of an item: the first recommendation of that library item.
std::optional<TreatmentPlanRecommendation> recommendationOf(
    const std::optional<QList<TreatmentPlanRecommendation>>& recommendations, const std::optional<QString>& itemId);

// Toggles the item's entry in the patient's plan of today; `settled` runs afterwards with whether
// it went through (after a failure too, before the error goes on to the caller).
QCoro::Task<> togglePlanEntry(state::ProviderContainer* container, QString patientId, QString itemId,
                              std::optional<bool> atHome, std::optional<bool> inOffice,
                              std::function<void(bool ok)> settled);

// One group of the editor's list.
struct ItemGroup {
  QString categoryId;
  std::optional<QString> name;
  QList<LibraryItem> items;
};
// The editor's groups: the items whose title, description text or category name contains
// `search` (ignoring case), grouped by category, items by title and groups by category name
// (both ignoring case, none counting as empty).
QList<ItemGroup> editorGroups(const QList<Library>& categories, const QString& search);
// The categories' ids and names, ordered by name ignoring case.
QList<std::pair<QString, std::optional<QString>>> categoriesByName(const QList<Library>& categories);
// The item to select after `deletedId` went: the first other item with categories by name and
// items by title; none when there is none.
std::optional<QString> nextSelectionAfterDelete(const QList<Library>& categories, const QString& deletedId);
// The groups open at first: every category but the first named "herbs" in any case.
QSet<QString> initialOpenCategories(const QList<Library>& categories);
// "You have selected " with the channel's name (the code when it is none of the table's) and the
// imbalance, each with its first letter in capitals.
QString selectionLine(const QString& channel, const QString& imbalance);

}  // namespace vx::views::library
