#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "data_layer/models/office_visit.h"

namespace vx::views {

// What the user typed into the office-visit history's search: the trimmed text and its words in
// search form (lower case, common Latin accents and combining marks removed).
class RecordSearchQuery {
public:
  explicit RecordSearchQuery(const QString& typed);

  const QString& raw() const { return raw_; }
  const QStringList& tokens() const { return tokens_; }
  bool isEmpty() const { return tokens_.isEmpty(); }
  bool isNotEmpty() const { return !isEmpty(); }

  static QString normalize(const QString& text);
  static QString _stripDiacritics(const QString& text);

private:
  QString raw_;
  QStringList tokens_;
};

// The history's records by visit day, in the history's order.
using OfficeVisitGroups = std::vector<std::pair<QString, QList<OfficeVisitItem>>>;

// A range of matched characters: [start, end) in code points of the searched text.
struct MatchRange {
  int start = 0;
  int end = 0;
  bool operator==(const MatchRange&) const = default;
};

// Searching a patient's office-visit history in memory. Each record's searchable text (its title
// and the texts of its data, rich text reduced to plain text) is extracted once per version of
// the record and kept until clearCache.
class RecordSearch {
public:
  static OfficeVisitGroups filter(const OfficeVisitGroups& groups, const RecordSearchQuery& query);
  static bool matches(const OfficeVisitItem& record, const RecordSearchQuery& query);
  static QString searchableText(const OfficeVisitItem& record);
  static int recordCount(const OfficeVisitGroups& groups);
  static QList<MatchRange> matchRanges(const QString& text, const QStringList& tokens);
  static void clearCache();
  static int cacheSize();

  static QString _deltaOrPlain(const Json* value);
  static QStringList _treatmentPlanSearchParts(const Json& data);
};

}  // namespace vx::views
