/*
 * Turns visit days into index rows and works out what a tap does to the selection, handing back
 * new values instead of changing its arguments. A day with several graphs is split into one row
 * per graph, so that each can be picked alone, and toggleRecordsIndexRow then refuses a second
 * graph. The caller has to store the returned selection for a tap to take effect.
 */
#include "views/screens/reports/records_index_rows.h"

#include <algorithm>

#include "utils/formatters/string_formatter.h"
#include "views/screens/reports/report_sections.h"

namespace vx::views::reports {

namespace {

// Only keys of exactly 10 characters reach the parser, so a full timestamp is turned down even if
// it would parse.
std::optional<Timestamp> dayOf(const QString& key) {
  if (key.size() != 10) return std::nullopt;
  return Timestamp::tryParse(key.toStdString());
}

}  // namespace

// Going through put keeps uuids unique: of two records with the same uuid, the later one wins but
// takes the earlier one's place.
RecordSelection::RecordSelection(const QList<OfficeVisitItem>& items) {
  for (const auto& item : items) put(item);
}

// The pointer aims into items_, so a later put or remove can leave it dangling.
const OfficeVisitItem* RecordSelection::find(const QString& uuid) const {
  for (const auto& item : items_)
    if (item.uuid == uuid) return &item;
  return nullptr;
}

void RecordSelection::put(const OfficeVisitItem& item) {
  for (auto& kept : items_)
    if (kept.uuid == item.uuid) {
      kept = item;
      return;
    }
  items_.push_back(item);
}

void RecordSelection::remove(const QString& uuid) {
  std::erase_if(items_, [&](const OfficeVisitItem& item) { return item.uuid == uuid; });
}

std::map<QString, OfficeVisitItem> RecordSelection::byUuid() const {
  std::map<QString, OfficeVisitItem> out;
  for (const auto& item : items_) out.emplace(item.uuid, item);
  return out;
}

bool _isGraph(const OfficeVisitItem& item) { return item.type == u"graph"; }

std::vector<RecordsIndexRow> buildRecordsIndexRows(const std::vector<VisitDay>& visitDays, bool newestFirst) {
  std::vector<RecordsIndexRow> rows;
  for (const auto& [dayKey, items] : visitDays) {
    QList<OfficeVisitItem> graphs, others;
    for (const auto& item : items) (_isGraph(item) ? graphs : others).push_back(item);
    // With no graph or one, the day stays a single row with its records in their given order.
    // isGraphRow is false even when graphItem is set; it marks only rows of a split day.
    if (graphs.size() <= 1) {
      rows.push_back({dayKey, items, graphs.isEmpty() ? std::nullopt : std::optional(graphs.front()), false});
      continue;
    }
    // Newest first swaps the arguments instead of negating the result, which keeps the ordering
    // strict; graphs of equal time stay in the day's order.
    std::stable_sort(graphs.begin(), graphs.end(), [newestFirst](const OfficeVisitItem& a, const OfficeVisitItem& b) {
      return newestFirst ? _byTime(b, a) : _byTime(a, b);
    });
    // A day with two graphs and three other records makes three rows: one per graph, then one with
    // the three others.
    for (const auto& graph : graphs) rows.push_back({dayKey, {graph}, graph, true});
    if (!others.isEmpty()) rows.push_back({dayKey, others, std::nullopt, false});
  }
  return rows;
}

std::optional<QString> _mostRecentDayKey(const std::vector<RecordsIndexRow>& rows) {
  std::optional<QString> best;
  std::optional<TimePoint> bestDay;
  for (const auto& row : rows) {
    const auto day = dayOf(row.dayKey);
    if (!day) continue;
    const TimePoint at = day->toUtc();
    // The strict comparison keeps the first key when two name the same day.
    if (!bestDay || at > *bestDay) {
      bestDay = at;
      best = row.dayKey;
    }
  }
  return best;
}

std::optional<RecordsIndexRow> initialRecordsIndexRow(const std::vector<RecordsIndexRow>& rows,
                                                      const std::optional<QString>& selectedDate,
                                                      const std::optional<QString>& selectedExam) {
  // The exam comes first, then the given date, then the latest day. An exam found in no row falls
  // through to the date, but a date found in no row gives no result.
  if (selectedExam)
    for (const auto& row : rows)
      for (const auto& item : row.items)
        if (item.uuid == *selectedExam) return row;
  const std::optional<QString> day = selectedDate ? selectedDate : _mostRecentDayKey(rows);
  if (!day) return std::nullopt;
  const RecordsIndexRow* first = nullptr;
  const RecordsIndexRow* latestGraph = nullptr;
  for (const auto& row : rows) {
    if (row.dayKey != *day) continue;
    if (!first) first = &row;
    // On a split day the graph with the latest time wins, whichever way the rows are sorted. A day
    // that was not split has no graph row and yields its first row.
    if (row.isGraphRow && row.graphItem && (!latestGraph || _byTime(*latestGraph->graphItem, *row.graphItem)))
      latestGraph = &row;
  }
  if (latestGraph) return *latestGraph;
  if (first) return *first;
  return std::nullopt;
}

bool isRecordsIndexRowSelected(const RecordSelection& selection, const RecordsIndexRow& row) {
  // all_of is true for an empty list, so without this check a row with no records would show as
  // selected.
  if (row.items.isEmpty()) return false;
  return std::all_of(row.items.begin(), row.items.end(),
                     [&](const OfficeVisitItem& item) { return selection.contains(item.uuid); });
}

RecordsIndexToggle toggleRecordsIndexRow(const RecordSelection& selection, const RecordsIndexRow& row) {
  RecordSelection copy = selection;
  // Only a fully selected row is cleared; a partly selected one goes on to have its missing
  // records added.
  if (isRecordsIndexRowSelected(selection, row)) {
    for (const auto& item : row.items) copy.remove(item.uuid);
    return RecordsIndexToggled{std::move(copy)};
  }
  const OfficeVisitItem* selectedGraph = nullptr;
  for (const auto& item : selection.items())
    if (_isGraph(item)) {
      selectedGraph = &item;
      break;
    }
  // The row's own graph, if already selected, is no conflict, so such a row can still be
  // completed. With graph A selected, a row holding graph B returns the pair A, B before anything
  // is added.
  if (selectedGraph)
    for (const auto& item : row.items)
      if (_isGraph(item) && item.uuid != selectedGraph->uuid)
        return RecordsIndexGraphConflict{selectedGraph->uuid, item.uuid};
  for (const auto& item : row.items) copy.put(item);
  return RecordsIndexToggled{std::move(copy)};
}

QString recordsIndexRowTypes(const RecordsIndexRow& row) {
  QStringList types;
  for (const auto& item : row.items) {
    const QString type = StringFormatter::ucwords(item.type);
    if (!types.contains(type)) types << type;
  }
  return types.join(QStringLiteral(", "));
}

// Within a day the keys differ as long as the graph uuids do, because at most one row of a day has
// no graph.
QString recordsIndexRowKey(const RecordsIndexRow& row) {
  return row.dayKey + QLatin1Char('|') + (row.graphItem ? row.graphItem->uuid : QStringLiteral("records"));
}

}  // namespace vx::views::reports
