/*
 * Searches office-visit records by words, ignoring case and common accents. A RecordSearchQuery
 * turns the typed text into normalised tokens; RecordSearch::filter runs matches on each record,
 * which normalises the text from searchableText and looks for the tokens in it. Extracted texts
 * sit in one cache shared by all calls until clearCache. matchRanges separately finds where tokens
 * occur in a displayed text, so both sides must use the same normalize.
 */
#include "views/shared/search/record_search.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "views/shared/search/delta_text.h"

namespace vx::views {
namespace {

// The two strings run in parallel: the letter at an index in accents is replaced by the one at the
// same index in bases. Any addition must go into both at the same position.
const QString accents = QStringLiteral("ÀÁÂÃÄÅàáâãäåÈÉÊËèéêëÌÍÎÏìíîïÒÓÔÕÖòóôõöÙÚÛÜùúûüÝýÿÑñÇç");
const QString bases = QStringLiteral("AAAAAAaaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuYyyNnCc");

QHash<QString, QString>& cache() {
  static QHash<QString, QString> c;
  return c;
}

// The code points of `text`, a surrogate pair read as one.
std::vector<char32_t> codePoints(const QString& text) {
  std::vector<char32_t> out;
  out.reserve(size_t(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out.push_back(QChar::surrogateToUcs4(c, text[i + 1]));
      ++i;
    } else {
      out.push_back(c.unicode());
    }
  }
  return out;
}

QString fromCodePoint(char32_t cp) { return QString::fromUcs4(&cp, 1); }

// Gives null for a non-object, a missing key and a JSON null alike, so callers need a single test.
// The pointer refers into the map and lasts no longer than it does.
const Json* member(const Json& map, const char* key) {
  if (!map.is_object()) return nullptr;
  const auto it = map.find(key);
  return it == map.end() || it->is_null() ? nullptr : &*it;
}

// Strings come back without quotes, while other values become their JSON text, so the number 5 can
// be found by typing 5.
QString asText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

// The update time is part of the key, so an edited record misses its old entry and is extracted
// again. The old entry stays until clearCache.
QString cacheKey(const OfficeVisitItem& record) { return record.uuid + QLatin1Char('|') + record.updatedAt.toString(); }

}  // namespace

RecordSearchQuery::RecordSearchQuery(const QString& typed) : raw_(typed.trimmed()) {
  if (raw_.isEmpty()) return;
  static const QRegularExpression space(QStringLiteral("\\s+"));
  for (const QString& word : raw_.split(space, Qt::SkipEmptyParts)) {
    const QString token = normalize(word);
    // A word made up of combining marks alone normalises to nothing and is dropped. Typing " José
    // knee " gives the tokens "jose" and "knee".
    if (!token.isEmpty()) tokens_ << token;
  }
}

QString RecordSearchQuery::normalize(const QString& text) { return _stripDiacritics(text.toLower()); }

QString RecordSearchQuery::_stripDiacritics(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (char32_t cp : codePoints(text)) {
    // The table is searched by single UTF-16 units, so code points above 0xFFFF skip it.
    if (cp <= 0xFFFF) {
      const qsizetype at = accents.indexOf(QChar(char16_t(cp)));
      if (at >= 0) {
        out += bases[at];
        continue;
      }
    }
    // Drops combining marks, so an e followed by U+0301 ends up the same as a precomposed é.
    if (cp >= 0x0300 && cp <= 0x036F) continue;
    out += fromCodePoint(cp);
  }
  return out;
}

// Reads a value that may be a serialised delta or ordinary text. Whatever does not parse, is not a
// list or is not a valid delta comes back as its original text, so a note reading "42" stays "42".
QString RecordSearch::_deltaOrPlain(const Json* value) {
  if (!value || value->is_null()) return {};
  const QString text = asText(*value);
  if (text.isEmpty()) return {};
  QString unescaped = text;
  // Turns two backslashes before an n into one, so that the JSON parser reads a line break there.
  // This works on a copy, and the fallbacks return the text untouched.
  unescaped.replace(QStringLiteral("\\\\n"), QStringLiteral("\\n"));
  try {
    const QByteArray bytes = unescaped.toUtf8();
    const Json decoded = json::parse(bytes);
    if (!decoded.is_array()) return text;
    return deltaPlainText(decoded);
  } catch (const std::exception&) {
    return text;
  }
}

// Collects the searchable pieces of a plan, whose rows are arrays read by position. Short rows and
// null cells are skipped, so a row of two cells yields at most two pieces. For foods, the keys of
// both levels are taken and the inner values left out.
QStringList RecordSearch::_treatmentPlanSearchParts(const Json& data) {
  QStringList parts;
  if (const Json* modality = member(data, "modality")) parts << asText(*modality);
  parts << _deltaOrPlain(member(data, "note"));
  auto rowParts = [&](const Json& row, std::initializer_list<size_t> positions) {
    for (size_t p : positions)
      if (p < row.size() && !row[p].is_null()) parts << asText(row[p]);
  };
  if (const Json* points = member(data, "points"); points && points->is_array())
    for (const Json& row : *points)
      if (row.is_array()) rowParts(row, {0, 1, 3, 6});
  if (const Json* recs = member(data, "recommendations"); recs && recs->is_array())
    for (const Json& row : *recs) {
      if (!row.is_array()) continue;
      rowParts(row, {0, 1, 2, 3});
      // Position 6 may hold rich text, so it goes through the delta reader and not through
      // rowParts.
      if (row.size() >= 7 && !row[6].is_null()) parts << _deltaOrPlain(&row[6]);
    }
  if (const Json* food = member(data, "food"); food && food->is_object()) {
    if (const Json* patterns = member(*food, "patterns"); patterns && patterns->is_object())
      for (auto it = patterns->begin(); it != patterns->end(); ++it) {
        parts << QString::fromStdString(it.key());
        if (!it.value().is_null()) parts << asText(it.value());
      }
    if (const Json* foods = member(*food, "foods"); foods && foods->is_object())
      for (auto it = foods->begin(); it != foods->end(); ++it) {
        parts << QString::fromStdString(it.key());
        if (it.value().is_object())
          for (auto inner = it.value().begin(); inner != it.value().end(); ++inner)
            parts << QString::fromStdString(inner.key());
      }
  }
  return parts;
}

// The title is included for every type, and a type not listed below is searchable by its title
// alone. The text is cached with its case and accents intact; matches normalises it.
QString RecordSearch::searchableText(const OfficeVisitItem& record) {
  const QString key = cacheKey(record);
  if (auto it = cache().constFind(key); it != cache().constEnd()) return *it;
  QStringList parts{record.title};
  const Json& d = record.data;
  const QString& type = record.type;
  if (type == QLatin1String("note")) {
    parts << _deltaOrPlain(member(d, "text"));
  } else if (type == QLatin1String("complaint snapshot")) {
    parts << _deltaOrPlain(member(d, "title")) << _deltaOrPlain(member(d, "text"));
  } else if (type == QLatin1String("location indication")) {
    parts << _deltaOrPlain(member(d, "description"));
    if (const Json* points = member(d, "points"); points && points->is_array())
      for (const Json& p : *points)
        if (const Json* comment = member(p, "comment")) parts << asText(*comment);
  } else if (type == QLatin1String("attachment")) {
    if (const Json* name = member(d, "filename")) parts << asText(*name);
    parts << _deltaOrPlain(member(d, "description"));
  } else if (type == QLatin1String("patient image") || type == QLatin1String("mugshot")) {
    parts << _deltaOrPlain(member(d, "description"));
  } else if (type == QLatin1String("treatment plan")) {
    parts << _treatmentPlanSearchParts(d);
  }
  QStringList kept;
  for (const QString& p : parts)
    if (!p.trimmed().isEmpty()) kept << p;
  // Tokens contain no white space, so the line break keeps a token from matching across the end of
  // one part and the start of the next.
  const QString text = kept.join(QLatin1Char('\n'));
  cache().insert(key, text);
  return text;
}

// Every token must occur, in any order and also inside a word: "kne pain" matches "Pain in left
// knee".
bool RecordSearch::matches(const OfficeVisitItem& record, const RecordSearchQuery& query) {
  if (query.isEmpty()) return true;
  const QString text = RecordSearchQuery::normalize(searchableText(record));
  return std::all_of(query.tokens().begin(), query.tokens().end(),
                     [&](const QString& token) { return text.contains(token); });
}

// Keeps the order of days and records, and leaves out days with no matching record. An empty query
// returns all groups unchanged.
OfficeVisitGroups RecordSearch::filter(const OfficeVisitGroups& groups, const RecordSearchQuery& query) {
  if (query.isEmpty()) return groups;
  OfficeVisitGroups out;
  for (const auto& [day, records] : groups) {
    QList<OfficeVisitItem> kept;
    for (const OfficeVisitItem& r : records)
      if (matches(r, query)) kept << r;
    if (!kept.isEmpty()) out.emplace_back(day, std::move(kept));
  }
  return out;
}

int RecordSearch::recordCount(const OfficeVisitGroups& groups) {
  int n = 0;
  for (const auto& group : groups) n += int(group.second.size());
  return n;
}

// Expects tokens already in normalised form. It searches a normalised copy and maps each hit back
// to the original text: "mi" in "Émile" is found at 1 in "emile" and gives the range [1, 3).
QList<MatchRange> RecordSearch::matchRanges(const QString& text, const QStringList& tokens) {
  if (text.isEmpty() || tokens.isEmpty()) return {};
  // The normalised copy, and for each of its UTF-16 units the code point it came from.
  QString copy;
  std::vector<int> origin;
  int position = 0;
  for (char32_t cp : codePoints(text)) {
    // One code point can yield no unit, as a combining mark does, or two, as an emoji does.
    // Indexes in the copy can therefore differ from positions in the text, which is why origin is
    // kept.
    const QString normal = RecordSearchQuery::normalize(fromCodePoint(cp));
    for (QChar unit : normal) {
      copy += unit;
      origin.push_back(position);
    }
    ++position;
  }
  QList<MatchRange> ranges;
  for (const QString& token : tokens) {
    if (token.isEmpty()) continue;
    // Restarting one unit further on also finds overlapping hits: "aa" in "aaa" gives [0, 2) and
    // [1, 3), merged below into [0, 3).
    for (qsizetype at = copy.indexOf(token); at >= 0; at = copy.indexOf(token, at + 1))
      ranges << MatchRange{origin[size_t(at)], origin[size_t(at + token.size() - 1)] + 1};
  }
  // Hits arrive token by token, and the merge compares each range with the last one kept, so they
  // must be ordered by start.
  std::sort(ranges.begin(), ranges.end(), [](const MatchRange& a, const MatchRange& b) { return a.start < b.start; });
  QList<MatchRange> merged;
  for (const MatchRange& r : ranges) {
    // Ranges that merely touch are joined too: [0, 2) and [2, 4) become [0, 4).
    if (merged.isEmpty() || r.start > merged.last().end) merged << r;
    else merged.last().end = std::max(merged.last().end, r.end);
  }
  return merged;
}

void RecordSearch::clearCache() { cache().clear(); }
int RecordSearch::cacheSize() { return int(cache().size()); }

}  // namespace vx::views
