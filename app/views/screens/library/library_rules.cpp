/*
 * Works out what the library screens list, group, recommend and preselect, as functions that leave
 * the category list they are given unchanged. For the library screen, linkedItems flattens the
 * categories into items that point back to their category, listedItems narrows these, and
 * recommendedItems matches a listed selection against the analysis. The editor's groups, category
 * names and next selection go through sortedByName instead, so they share one order. Searches see
 * descriptions as plain text, not as stored JSON. togglePlanEntry stands apart: it changes state,
 * through the treatment plan provider.
 */
#include "views/screens/library/library_rules.h"

#include <algorithm>

#include "providers/current_treatment_plan_provider.h"
#include "utils/formatters/string_formatter.h"
#include "utils/json.h"
#include "views/screens/library/library_strings.h"
#include "rich_text/quill_tools.h"
#include "views/shared/search/delta_text.h"

namespace vx::views::library {
namespace {

// A missing text never matches. An empty `search` would match any text that is present, so callers
// test for it first.
bool containsText(const std::optional<QString>& text, const QString& search) {
  return text && text->contains(search, Qt::CaseInsensitive);
}

// Text without a line break comes back whole, and empty text stays empty.
QString firstLineOf(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0); }

// Empty when the text is not valid JSON. Valid JSON that is no delta document still comes back, so
// callers must expect the delta functions to throw on it.
std::optional<Json> parsedDescription(const QString& stored) {
  try {
    return Json::parse(repairedDescription(stored).toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A missing name or title counts as empty, so it sorts ahead of the named ones.
int compareIgnoringCase(const std::optional<QString>& a, const std::optional<QString>& b) {
  return QString::compare(a.value_or(QString()), b.value_or(QString()), Qt::CaseInsensitive);
}

// The categories by name and their items by title, as the editor lists them.
QList<Library> sortedByName(QList<Library> categories) {
  // The list is a by-value copy, so the caller's order, and with it the positions used as category
  // indexes, is not disturbed. The stable sort keeps categories whose names differ only in case in
  // their given order.
  std::stable_sort(categories.begin(), categories.end(),
                   [](const Library& a, const Library& b) { return compareIgnoringCase(a.name, b.name) < 0; });
  for (Library& category : categories)
    if (category.items)
      std::stable_sort(category.items->begin(), category.items->end(), [](const LibraryItem& a, const LibraryItem& b) {
        return compareIgnoringCase(a.title, b.title) < 0;
      });
  return categories;
}

}  // namespace

// The order of the rows matters: recommendedItems walks them from top to bottom, so items for "LU"
// come before items for "PC". The table is built once, on first use, and the returned reference
// stays valid.
const QList<std::pair<QString, QString>>& channelTable() {
  static const QList<std::pair<QString, QString>> table = {{QStringLiteral("LU"), QStringLiteral("Lung")},
                                                           {QStringLiteral("PC"), QStringLiteral("Pericardium")},
                                                           {QStringLiteral("HT"), QStringLiteral("Heart")},
                                                           {QStringLiteral("SI"), QStringLiteral("Small Intestine")},
                                                           {QStringLiteral("TE"), QStringLiteral("Triple Energizer")},
                                                           {QStringLiteral("LI"), QStringLiteral("Large Intestine")},
                                                           {QStringLiteral("SP"), QStringLiteral("Spleen")},
                                                           {QStringLiteral("LR"), QStringLiteral("Liver")},
                                                           {QStringLiteral("KI"), QStringLiteral("Kidney")},
                                                           {QStringLiteral("BL"), QStringLiteral("Bladder")},
                                                           {QStringLiteral("GB"), QStringLiteral("Gall Bladder")},
                                                           {QStringLiteral("ST"), QStringLiteral("Stomach")}};
  return table;
}

// An item marked "normal" is never recommended, because recommendedItems skips channels in that
// state.
const QList<std::pair<QString, QString>>& imbalanceTable() {
  static const QList<std::pair<QString, QString>> table = {{QStringLiteral("low"), QStringLiteral("Low")},
                                                           {QStringLiteral("split"), QStringLiteral("Split")},
                                                           {QStringLiteral("high"), QStringLiteral("High")},
                                                           {QStringLiteral("normal"), QStringLiteral("Normal")}};
  return table;
}

QList<LibraryItem> linkedItems(const QList<Library>& categories) {
  QList<LibraryItem> items;
  for (const Library& category : categories) {
    if (!category.items) continue;
    // The link carries just the id and name, so an item does not drag along its category's whole
    // item list.
    Library light;
    light.id = category.id;
    light.name = category.name;
    const SharedRecord<Library> link(light);
    // Iterates by value on purpose: each item is a copy that receives the link, and the caller's
    // items stay without it.
    for (LibraryItem item : *category.items) {
      item.library = link;
      items.append(std::move(item));
    }
  }
  return items;
}

// The numbers are positions in the list as given, unsorted, and come back as `chosen` in
// listedItems, so both need the same list. A third category with neither name nor id is shown as
// "2".
QList<std::pair<int, QString>> categoryChoices(const QList<Library>& categories) {
  QList<std::pair<int, QString>> choices{{-1, strings::allCategories}};
  for (int i = 0; i < categories.size(); ++i)
    choices.append({i, categories[i].name.value_or(categories[i].id.value_or(QString::number(i)))});
  return choices;
}

// Works on the JSON source before parsing: two backslashes and an n become one backslash and an n.
// Unrepaired, the parser would read a literal backslash followed by n; repaired, it reads a line
// break. The result still holds the escape, not a real line break.
QString repairedDescription(const QString& stored) {
  QString text = stored;
  return text.replace(QStringLiteral("\\\\n"), QStringLiteral("\\n"));
}

// Text that is no JSON comes back as stored, without the repair. JSON that deltaPlainText rejects
// gives an empty string, so raw JSON neither appears on screen nor matches a search.
QString descriptionPlainText(const std::optional<QString>& description) {
  if (!description) return {};
  const std::optional<Json> delta = parsedDescription(*description);
  if (!delta) return *description;
  try {
    return deltaPlainText(*delta);
  } catch (const std::exception&) {
    return {};
  }
}

QString descriptionFirstLine(const std::optional<QString>& description) {
  if (!description) return {};
  try {
    // The quill helper throws when it finds no usable text at the start; the handler below then
    // falls back to the plain text.
    return firstLineOf(quill::QuillTools::getFirstLine(repairedDescription(*description)));
  } catch (const std::exception&) {
    // A record that is no delta, an empty one or one beginning with an embed: its plain text.
    QString plain = descriptionPlainText(description);
    // U+FFFC is the object replacement character, a placeholder for embedded content. It has to go
    // before trimming: a placeholder, a line break and "Rest" become "Rest", whereas trimming
    // first would leave the line break in front and the first line empty.
    plain.remove(QChar(0xFFFC));
    return firstLineOf(plain.trimmed());
  }
}

// Items keep the order of linkedItems, by category and then by position, since both filters just
// remove entries.
QList<LibraryItem> listedItems(const QList<Library>& categories, int chosen, const QString& search) {
  QList<LibraryItem> items = linkedItems(categories);
  if (chosen >= 0) {
    // The position is turned into the category's id, because the linked items know their category
    // by id. A position past the end, such as 3 with three categories, removes every item instead
    // of falling back to all.
    const std::optional<QString> id = chosen < categories.size() ? categories[chosen].id : std::nullopt;
    items.removeIf([&](const LibraryItem& item) {
      return chosen >= categories.size() || !item.library || (*item.library)->id != id;
    });
  }
  if (!search.isEmpty())
    items.removeIf([&](const LibraryItem& item) {
      // The title is tested first, so a description is parsed only when the title does not match.
      return !containsText(item.title, search) &&
             !descriptionPlainText(item.description).contains(search, Qt::CaseInsensitive);
    });
  return items;
}

// The result follows the channel table first and the order of `listed` within a channel. With
// channel "LU" in state "Low", an item with channel "lu" and imbalance "low" is taken.
QList<LibraryItem> recommendedItems(const AnalysisChannelStates& channels, const QList<LibraryItem>& listed,
                                    const std::optional<QString>& categoryId) {
  QList<LibraryItem> out;
  for (const auto& [code, name] : channelTable()) {
    // The code must match exactly here, case included, unlike the comparison with the items below.
    // If a code occurs twice in the analysis, the first entry counts.
    auto channel =
        std::find_if(channels.begin(), channels.end(), [&](const AnalysisChannelState& c) { return c.name == code; });
    // A channel absent from the analysis is treated like a normal one: it recommends nothing.
    if (channel == channels.end() || channel->state.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0)
      continue;
    for (const LibraryItem& item : listed) {
      // An item lacking either value belongs to no channel state and is left out.
      if (!item.channel || !item.imbalance) continue;
      if (item.channel->toLower() != code.toLower() || item.imbalance->toLower() != channel->state.toLower()) continue;
      if (categoryId && (!item.library || (*item.library)->id != categoryId)) continue;
      out.append(item);
    }
  }
  return out;
}

std::optional<TreatmentPlanRecommendation> recommendationOf(
    const std::optional<QList<TreatmentPlanRecommendation>>& recommendations, const std::optional<QString>& itemId) {
  // A missing plan and a missing item id both mean that there is no entry.
  if (!recommendations || !itemId) return std::nullopt;
  for (const TreatmentPlanRecommendation& r : *recommendations)
    if (r.libraryItemUuid == itemId) return r;
  return std::nullopt;
}

// The ids and the callback are taken by value, so they last while the request is pending.
// `container` is a plain pointer and must outlive the task.
QCoro::Task<> togglePlanEntry(state::ProviderContainer* container, QString patientId, QString itemId,
                              std::optional<bool> atHome, std::optional<bool> inOffice,
                              std::function<void(bool ok)> settled) {
  try {
    auto request = container->notifier(providers::currentTreatmentPlanProvider(patientId))
                       .toggleRecommendation(std::move(itemId), atHome, inOffice);
    co_await std::move(request);
  } catch (...) {
    // The callback runs before the rethrow, so the caller's state is settled by the time the
    // awaiting code sees the error.
    if (settled) settled(false);
    throw;
  }
  // Placed outside the try block: an exception thrown by this call cannot lead to a second call
  // with false.
  if (settled) settled(true);
}

// Walks a sorted copy, so groups and their items come out in order without a sort at the end.
QList<ItemGroup> editorGroups(const QList<Library>& categories, const QString& search) {
  QList<ItemGroup> groups;
  for (const Library& category : sortedByName(categories)) {
    ItemGroup group{category.id.value_or(QString()), category.name, {}};
    for (const LibraryItem& item : category.items.value_or(QList<LibraryItem>())) {
      if (!search.isEmpty()) {
        // The item's category is looked up by the item's own category id.
        std::optional<QString> categoryName;
        // An item whose libraryUuid matches no category here can still be found by title or
        // description. When the category name matches, all items that point to that category stay
        // in.
        for (const Library& c : categories)
          if (c.id && c.id == item.libraryUuid) categoryName = c.name;
        const bool match =
            containsText(item.title, search) ||
            (item.description && descriptionPlainText(item.description).contains(search, Qt::CaseInsensitive)) ||
            containsText(categoryName, search);
        if (!match) continue;
      }
      group.items.append(item);
    }
    // A group left without items is dropped, which also hides empty categories when there is no
    // search.
    if (!group.items.isEmpty()) groups.append(std::move(group));
  }
  return groups;
}

// A category without an id is left out, while one without a name is kept with an empty optional.
QList<std::pair<QString, std::optional<QString>>> categoriesByName(const QList<Library>& categories) {
  QList<std::pair<QString, std::optional<QString>>> out;
  for (const Library& category : sortedByName(categories))
    if (category.id) out.append({*category.id, category.name});
  return out;
}

// Walks the same order as editorGroups without a search, so the choice is the topmost remaining
// item, not the neighbour of the deleted one. With items a, b and c, deleting b selects a, and
// deleting a selects b. It works whether or not `categories` still contains the deleted item;
// items without an id are passed over.
std::optional<QString> nextSelectionAfterDelete(const QList<Library>& categories, const QString& deletedId) {
  for (const Library& category : sortedByName(categories))
    for (const LibraryItem& item : category.items.value_or(QList<LibraryItem>()))
      if (item.id && *item.id != deletedId) return item.id;
  return std::nullopt;
}

QSet<QString> initialOpenCategories(const QList<Library>& categories) {
  QSet<QString> open;
  bool herbsSkipped = false;
  for (const Library& category : categories) {
    // The name is lowered before the comparison, so strings::herbs itself must be lower case. The
    // flag limits the exception to the first match in the given order; a second category of that
    // name starts open.
    if (!herbsSkipped && category.name.value_or(QString()).toLower() == strings::herbs) {
      herbsSkipped = true;
      continue;
    }
    if (category.id) open.insert(*category.id);
  }
  return open;
}

// The code is compared with its case: "LU" with "low" ends in "Lung Low", while "lu" is not found
// in the table and ends in "Lu Low".
QString selectionLine(const QString& channel, const QString& imbalance) {
  QString name = channel;
  for (const auto& [code, shown] : channelTable())
    if (code == channel) name = shown;
  return strings::youHaveSelected + StringFormatter::ucfirst(name) + QLatin1Char(' ') +
         StringFormatter::ucfirst(imbalance);
}

}  // namespace vx::views::library
