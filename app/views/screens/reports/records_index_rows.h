#pragma once

// The rows of the records index and the selection they edit, without widgets: which rows a
// patient's visit days make, which row is selected first, and what a tap on a row does. A report
// holds at most one graph, so a tap that would add a second one is refused as a conflict.

#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "data_layer/models/office_visit.h"

namespace vx::views::reports {

// One visit day: its key (a date, "YYYY-MM-DD") and that day's records.
using VisitDay = std::pair<QString, QList<OfficeVisitItem>>;

// The records picked for a report, by uuid, in the order they were picked.
class RecordSelection {
public:
  RecordSelection() = default;
  explicit RecordSelection(const QList<OfficeVisitItem>& items);

  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  bool contains(const QString& uuid) const { return find(uuid) != nullptr; }
  const OfficeVisitItem* find(const QString& uuid) const;
  // Adds the record, or replaces the one of its uuid in place.
  void put(const OfficeVisitItem& item);
  void remove(const QString& uuid);
  const std::vector<OfficeVisitItem>& items() const { return items_; }
  // The same records keyed by uuid, as the report canvas takes them.
  std::map<QString, OfficeVisitItem> byUuid() const;
  bool operator==(const RecordSelection&) const = default;

private:
  std::vector<OfficeVisitItem> items_;
};

struct RecordsIndexRow {
  QString dayKey;
  QList<OfficeVisitItem> items;
  std::optional<OfficeVisitItem> graphItem;
  bool isGraphRow = false;

  bool operator==(const RecordsIndexRow&) const = default;
};

struct RecordsIndexToggled {
  RecordSelection selection;
};

struct RecordsIndexGraphConflict {
  QString selectedExamId;
  QString rowExamId;
};

using RecordsIndexToggle = std::variant<RecordsIndexToggled, RecordsIndexGraphConflict>;

bool _isGraph(const OfficeVisitItem& item);

std::vector<RecordsIndexRow> buildRecordsIndexRows(const std::vector<VisitDay>& visitDays, bool newestFirst);
// The day key of the rows that parses as the latest date; keys that do not parse are passed over.
std::optional<QString> _mostRecentDayKey(const std::vector<RecordsIndexRow>& rows);
std::optional<RecordsIndexRow> initialRecordsIndexRow(const std::vector<RecordsIndexRow>& rows,
                                                      const std::optional<QString>& selectedDate,
                                                      const std::optional<QString>& selectedExam);
bool isRecordsIndexRowSelected(const RecordSelection& selection, const RecordsIndexRow& row);
RecordsIndexToggle toggleRecordsIndexRow(const RecordSelection& selection, const RecordsIndexRow& row);

// The distinct record types of the row in record order, each word capitalised, joined by ", ".
QString recordsIndexRowTypes(const RecordsIndexRow& row);
// The row's key: the day key, "|", and the graph's uuid or "records".
QString recordsIndexRowKey(const RecordsIndexRow& row);

}  // namespace vx::views::reports
