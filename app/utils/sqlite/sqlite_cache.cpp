/*
 * Keeps copies of records as text columns in the current tenant's cache file and rebuilds them as
 * JSON. upsert stores related records in their own tables, writes the record's own columns, and on
 * SQLITE_ERROR repairs the table if needed and tries again. fetchBy reads a row, restores the
 * kinds of its values through attemptToParse and adds the included relations. The registry table
 * notes when an include was found empty, so that a missing relation does not hide the record again
 * within the freshness window. The methods share one connection, kept in state() and reached
 * through getDatabaseHelper.
 */
#include "utils/sqlite/sqlite_cache.h"

#include <QRegularExpression>
#include <charconv>
#include <stdexcept>

#include <sqlcipher/sqlite3.h>

#include "utils/clock.h"
#include "utils/sqlite/logger.h"
#include "utils/tenant_slug.h"
#include "utils/sqlite/machine_preferences.h"

namespace vx {
namespace {

using json = nlohmann::ordered_json;

// The one open connection and the file name it was opened under. Comparing that name with the
// current one is how a tenant change is noticed.
struct CacheState {
  std::shared_ptr<SqliteConnection> shared;
  QString fileName;
};
CacheState& state() {
  static CacheState s;
  return s;
}

// The UNIQUE constraint lets the INSERT OR REPLACE in _upsertResourceCachedInfo renew the time of
// an entry; without it each note would add another row.
const QString registryStatement = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS api_calls_registry (resource_table TEXT, resource_id TEXT, path TEXT, "
    "last_fetched_at DATETIME, UNIQUE (resource_table, resource_id, path));");

// Cache tables and columns: resource types and attribute names with "-" as "_", nothing else.
QString sqlName(const QString& name) {
  // Names are pasted into the SQL text and cannot be bound like values, so they are checked here.
  // "exam-types" becomes "exam_types", while "examTypes" throws because of its upper-case letter.
  static const QRegularExpression plain(QStringLiteral("^[a-z0-9_]+$"));
  QString mapped = name;
  mapped.replace(QLatin1Char('-'), QLatin1Char('_'));
  if (!plain.match(mapped).hasMatch())
    throw std::invalid_argument(("Not a valid cache table or column name: " + name).toStdString());
  return mapped;
}
QString quoted(const QString& name) { return quoteIdentifier(sqlName(name)); }

QString jsonText(const json& v) {
  // dump() would put quotes around a string, so texts are taken out directly.
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  return QString::fromStdString(v.dump());
}

// How a value is stored: texts as they are, numbers in decimal, booleans as "true"/"false",
// null as NULL, lists and maps as their JSON text.
QVariant storedValue(const json& v) {
  if (v.is_null()) return QVariant();
  if (v.is_boolean()) return QString::fromLatin1(v.get<bool>() ? "true" : "false");
  return jsonText(v);
}

json columnJson(const QVariant& v) {
  if (v.isNull()) return nullptr;
  // Whatever is not NULL comes back as a JSON string; attemptToParse decides its kind afterwards.
  return v.toString().toStdString();
}

// from_chars takes a minus but no plus, so a leading plus is dropped first. The whole text must be
// used up: "+12" gives 12, while "12a", the empty text and a number beyond 64 bits give nothing.
std::optional<qint64> readInt(const std::string& s) {
  std::string_view view(s);
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  qint64 out = 0;
  const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), out);
  if (ec != std::errc() || end != view.data() + view.size() || view.empty()) return std::nullopt;
  return out;
}
// Follows the same rules as readInt and also takes fractions and exponents: "1.5" gives 1.5 and
// "1e3" gives 1000.
std::optional<double> readReal(const std::string& s) {
  std::string_view view(s);
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  double out = 0;
  const auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), out);
  if (ec != std::errc() || end != view.data() + view.size() || view.empty()) return std::nullopt;
  return out;
}

[[noreturn]] void formatError(const std::string& value, const QString& type) {
  throw std::invalid_argument("Invalid " + type.toStdString() + " value: " + value);
}

// "mugshot_exists_on_disk" -> "mugshotExistsOnDisk".
QString toCamelCase(const QString& column) {
  const QStringList words = column.split(QLatin1Char('_'), Qt::SkipEmptyParts);
  QString out;
  for (int i = 0; i < words.size(); ++i) {
    const QString w = words[i].toLower();
    out += i == 0 ? w : w.left(1).toUpper() + w.mid(1);
  }
  return out;
}

// Types are keyed by camel-case names and columns use underscores, so the name is converted before
// the lookup. A missing entry, or one that is not a string, means no declared type.
std::optional<QString> typeFor(const json& attributeTypes, const QString& column) {
  if (!attributeTypes.is_object()) return std::nullopt;
  const auto it = attributeTypes.find(toCamelCase(column).toStdString());
  if (it == attributeTypes.end() || !it->is_string()) return std::nullopt;
  return QString::fromStdString(it->get<std::string>());
}

// Gives one JSON object per row, with its keys in column order. `parse` receives the column name
// and either null or a text; an exception it throws ends the read.
std::vector<json> selectRows(SqliteConnection& c, const QString& sql, const QVariantList& values,
                             const std::function<json(const QString&, const json&)>& parse) {
  SqliteStatement select(c.handle(), sql);
  select.bindAll(values);
  std::vector<json> rows;
  while (select.step()) {
    json row = json::object();
    for (int i = 0; i < select.columnCount(); ++i) {
      const QString column = select.columnName(i);
      row[column.toStdString()] = parse(column, columnJson(select.columnValue(i)));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// ", <name> TEXT" for each attribute that is neither the id nor a relation.
QString columnDefinitions(const QStringList& attributeNames, const json& relationships) {
  QString columns;
  for (const QString& name : attributeNames) {
    // The callers declare the id themselves as the primary key, so a second definition would be a
    // duplicate column. Relations live in their own tables.
    if (name == QLatin1String("id") || relationships.contains(name.toStdString())) continue;
    columns += QStringLiteral(", ") + quoted(name) + QStringLiteral(" TEXT");
  }
  return columns;
}

// The columns of `table` as the file holds it now, or nullopt when it has no such table. Reading
// the schema table under the busy time-out first brings a schema that another process changed
// up to date.
std::optional<QStringList> tableColumns(SqliteConnection& c, const QString& table) {
  SqliteStatement exists(c.handle(),
                         QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"));
  // sqlite_master holds the bare name, so the unquoted form is bound here.
  exists.bind(1, sqlName(table));
  exists.step();
  if (exists.columnValue(0).toLongLong() == 0) return std::nullopt;
  // Preparing the statement is enough to learn the column names; it is never stepped.
  SqliteStatement columns(c.handle(), QStringLiteral("SELECT * FROM ") + quoted(table) + QStringLiteral(" LIMIT 0"));
  QStringList names;
  for (int i = 0; i < columns.columnCount(); ++i) names << columns.columnName(i);
  return names;
}

// A value that is no object, a missing key and a value that is no string all give the empty text,
// so an incomplete relationship entry does not throw here.
QString str(const json& object, const char* key) {
  if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return {};
  return QString::fromStdString(object[key].get<std::string>());
}

}  // namespace

std::optional<QString> SqliteCache::cacheFileName() {
  // read() also gives the empty text when the preference store fails, so that case selects
  // "cache.dat" too.
  const QString slug = machine_preferences::read(machine_preferences::tenantKey);
  if (slug.isEmpty()) return QStringLiteral("cache.dat");
  if (!isValidTenantSlug(slug)) return std::nullopt;
  return QStringLiteral("cache_") + slug + QStringLiteral(".dat");
}

DatabaseHelper SqliteCache::getDatabaseHelper() {
  auto& s = state();
  const auto name = cacheFileName();
  if (!name) {
    // The previous tenant's connection must not stay in use, so it is closed and forgotten before
    // the helper without a connection is returned.
    if (s.shared) s.shared->close();
    s = CacheState{};
    Logger::warn(QStringLiteral("The stored tenant slug is not a valid name; the record cache stays closed."));
    return DatabaseHelper();
  }
  // The name is worked out again on every call, so a changed slug takes effect at the next use.
  if (s.shared && s.shared->isOpen() && s.fileName == *name) return DatabaseHelper(s.shared);
  // First use, a failed earlier open, or another clinic: open the file of the stored tenant.
  if (s.shared) s.shared->close();
  s = CacheState{};
  DatabaseHelper opened;
  opened.init(*name, false);
  // A failed open is not kept in the state, so the next call tries again.
  if (!opened.dbInstance()) return opened;
  // Runs before the connection is shared: if it throws, the state is still empty and the next call
  // starts over.
  opened.createStatement(registryStatement);
  s.shared = opened.dbInstance();
  s.fileName = *name;
  return opened;
}

// A fresh open has already run this statement; IF NOT EXISTS makes the repetition harmless.
void SqliteCache::init() { getDatabaseHelper().createStatement(registryStatement); }

bool SqliteCache::createTable(const QString& table, const QStringList& attributeNames, const json& relationships) {
  DatabaseHelper helper = getDatabaseHelper();
  if (!helper.dbInstance()) return true;
  SqliteConnection& c = *helper.dbInstance();
  // One transaction: another process never finds the table gone.
  inTransaction(c, [&] {
    c.execute(QStringLiteral("DROP TABLE IF EXISTS ") + quoted(table));
    c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(table) +
              QStringLiteral(" (\"id\" TEXT PRIMARY KEY") + columnDefinitions(attributeNames, relationships) +
              QStringLiteral(");"));
  });
  return true;
}

// Works on a copy from which the relation keys are removed. The retry at the end passes on that
// copy, so related records are not stored a second time.
void SqliteCache::upsert(const QString& resourceType, const json& attributes, const json& relationships,
                         int retryAttempts) {
  json copy = attributes.is_object() ? attributes : json::object();
  if (relationships.is_object()) {
    for (auto rel = relationships.begin(); rel != relationships.end(); ++rel) {
      if (!copy.contains(rel.key())) continue;
      const QString related = str(rel.value(), "resource");
      const json& value = copy[rel.key()];
      if (str(rel.value(), "type") == QLatin1String("hasMany")) {
        if (value.is_array())
          for (const json& element : value)
            if (element.is_object()) upsert(related, element);
      } else if (value.is_object()) {
        upsert(related, value);
      }
    }
    // The table has no columns for relations, so a key left here would make the statements below
    // fail.
    for (auto rel = relationships.begin(); rel != relationships.end(); ++rel) copy.erase(rel.key());
  }

  const QString table = sqlName(resourceType);
  // SQLite accepts NULL in a text primary key. Without this check each call would insert another
  // row, and the UPDATE would match none, since nothing equals NULL.
  if (!copy.contains("id") || copy["id"].is_null()) throw std::invalid_argument("A cached record needs an id");
  // These lists must stay in step with the placeholders: the id comes first for the INSERT and
  // last for the UPDATE, where it fills the WHERE. {"id": "7", "color": "red"} gives the values
  // "7", "red" and the updates "red", "7".
  QStringList columns{QStringLiteral("\"id\"")}, marks{QStringLiteral("?")}, sets;
  QVariantList values{storedValue(copy["id"])}, updates;
  QStringList keys;
  for (auto it = copy.begin(); it != copy.end(); ++it) {
    const QString key = QString::fromStdString(it.key());
    keys << key;
    if (key == QLatin1String("id")) continue;
    columns << quoted(key);
    marks << QStringLiteral("?");
    sets << quoted(key) + QStringLiteral(" = ?");
    values << storedValue(it.value());
    updates << storedValue(it.value());
  }
  updates << storedValue(copy["id"]);

  DatabaseHelper helper = getDatabaseHelper();
  if (!helper.dbInstance()) return;
  SqliteConnection& c = *helper.dbInstance();
  // No upsert clause in this engine: insert the row when it is new, then set its columns.
  std::optional<DatabaseException> failure;
  try {
    inTransaction(c, [&] {
      // For a known id the INSERT does nothing and the UPDATE changes only the columns this record
      // carries; the others keep their values, which INSERT OR REPLACE would lose.
      SqliteStatement insert(c.handle(), QStringLiteral("INSERT OR IGNORE INTO ") + quoted(table) +
                                             QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                                             QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                                             QStringLiteral(")"));
      insert.bindAll(values);
      insert.step();
      // A record with nothing but an id has no columns to set, and an UPDATE with an empty SET
      // list is a syntax error.
      if (sets.isEmpty()) return;
      SqliteStatement update(c.handle(), QStringLiteral("UPDATE ") + quoted(table) + QStringLiteral(" SET ") +
                                             sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE \"id\" = ?"));
      update.bindAll(updates);
      update.step();
    });
    return;
  } catch (const DatabaseException& e) {
    // Other codes, such as a busy or full database, say nothing about a table that does not fit,
    // so they go to the caller.
    if (e.primaryCode() != SQLITE_ERROR) throw;
    failure = e;
  }
  // The runs with retryAttempts 0, 1 and 2 check the table and call again. A failure in the run
  // with 3 is logged and the record is dropped without an exception.
  if (retryAttempts > 2) {
    Logger::error(QStringLiteral("Failed to upsert ") + table +
                  QStringLiteral(" after 3 attempts. Ignoring insertion."));
    return;
  }
  // SQLITE_ERROR also comes from a schema this connection has not read again since another
  // process changed the file (while that process held it locked). Only a table that is really
  // missing is created, and only one that really lacks a column of the record is rebuilt (its rows
  // go); otherwise the upsert is tried again as it is.
  const std::optional<QStringList> existing = tableColumns(c, table);
  if (!existing) {
    c.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quoted(table) +
              QStringLiteral(" (\"id\" TEXT PRIMARY KEY") + columnDefinitions(keys, relationships) +
              QStringLiteral(");"));
  } else {
    bool fits = true;
    // Columns the record lacks do no harm; only a missing one forces a rebuild. The new table then
    // has just the columns of this record.
    for (const QString& key : keys) fits = fits && existing->contains(sqlName(key));
    if (!fits) createTable(table, keys, relationships);
  }
  upsert(resourceType, copy, relationships, retryAttempts + 1);
}

// An empty result has several causes: no connection, no matching row, an SQLITE_ERROR, or an
// include that has no rows and no recent note in the registry. A value that does not read as its
// declared number type throws instead.
std::optional<SqliteCache::json> SqliteCache::fetchBy(const QString& resourceType, const QString& keyColumn,
                                                      const QString& keyValue, const CacheQuery& query,
                                                      const json& relationships, const json& attributeTypes) {
  const QString table = sqlName(resourceType);
  const QString key = quoted(keyColumn);
  DatabaseHelper helper = getDatabaseHelper();
  if (!helper.dbInstance()) return std::nullopt;
  SqliteConnection& c = *helper.dbInstance();
  try {
    // The key value fills the first placeholder, so query.values must follow the order of the
    // placeholders in the tail.
    QVariantList values{keyValue};
    values += query.values;
    const auto found = selectRows(c,
                                  QStringLiteral("SELECT * FROM ") + quoted(table) + QStringLiteral(" WHERE ") + key +
                                      QStringLiteral(" = ? ") + query.tail,
                                  values, [&](const QString& column, const json& v) {
                                    return attemptToParse(column, v, typeFor(attributeTypes, column));
                                  });
    if (found.empty()) return std::nullopt;
    json record = found.front();
    // The key column need not be the id, so relations are looked up by the id of the row found.
    // attemptToParse may have turned that id into a number; jsonText makes 12 the text "12" again,
    // as the cache stores it.
    const QString recordId = record.contains("id") && !record["id"].is_null() ? jsonText(record["id"]) : keyValue;

    for (const QString& name : query.include) {
      const std::string relation = name.toStdString();
      // An include without a relationship entry leaves `entry` null. Its type and foreign id are
      // then empty, and the last branch below skips it.
      const json entry =
          relationships.is_object() && relationships.contains(relation) ? relationships[relation] : json();
      const QString related = entry.is_object() ? sqlName(str(entry, "resource")) : QString();
      const bool fresh = _includableResourceWasCached(table, recordId, related);
      const QString type = str(entry, "type");
      if (type == QLatin1String("hasMany")) {
        const json relatedTypes = entry.value("attributeTypes", json::object());
        const auto rows = selectRows(
            c,
            QStringLiteral("SELECT * FROM ") + quoted(related) + QStringLiteral(" WHERE ") +
                quoted(str(entry, "foreignId")) + QStringLiteral(" = ?"),
            {recordId}, [&](const QString& column, const json& v) {
              // The id of a related record stays as stored, even when it looks like a number.
              return column == QLatin1String("id") ? v : attemptToParse(column, v, typeFor(relatedTypes, column));
            });
        if (!rows.empty()) {
          record[relation] = json(rows);
        } else if (!fresh) {
          // The first empty result is noted and the whole record is reported as absent. Within the
          // freshness window the next fetch finds the note and returns the record without this
          // relation.
          _upsertResourceCachedInfo(table, recordId, related);
          return std::nullopt;
        }
      } else if (type == QLatin1String("ignoredInEager")) {
        continue;
      } else {
        const std::string foreignId = str(entry, "foreignId").toStdString();
        // A foreign id that is absent or null means there is nothing to look up; the record is
        // returned without the relation, and nothing is noted in the registry.
        if (foreignId.empty() || !record.contains(foreignId) || record[foreignId].is_null()) continue;
        const auto rows =
            selectRows(c, QStringLiteral("SELECT * FROM ") + quoted(related) + QStringLiteral(" WHERE \"id\" = ?"),
                       {jsonText(record[foreignId])},
                       [&](const QString& column, const json& v) { return attemptToParse(column, v, std::nullopt); });
        if (!rows.empty()) {
          record[relation] = rows.front();
        } else if (!fresh) {
          _upsertResourceCachedInfo(table, recordId, related);
          return std::nullopt;
        }
      }
    }
    return record;
  } catch (const DatabaseException& e) {
    if (e.primaryCode() == SQLITE_ERROR) return std::nullopt;  // for example a table not cached yet
    throw;
  }
}

SqliteCache::json SqliteCache::attemptToParse(const QString& column, const json& value,
                                              const std::optional<QString>& type) {
  // This column keeps its stored form whatever type is declared for it.
  if (column == QLatin1String("patient_id")) return value;
  if (type && !value.is_null()) {
    // The question mark only marks the type as nullable, so "int?" is read like "int". Null never
    // gets here and is returned as it is.
    const QString t = QString(*type).remove(QLatin1Char('?'));
    const std::string s = value.is_string() ? value.get<std::string>() : value.dump();
    if (t == QLatin1String("num")) {
      // Whole numbers are tried first: "3" gives the integer 3, while "3.5" fails as an integer
      // and gives 3.5.
      if (const auto i = readInt(s)) return *i;
      if (const auto d = readReal(s)) return *d;
      formatError(s, t);
    }
    if (t == QLatin1String("int")) {
      if (const auto i = readInt(s)) return *i;
      formatError(s, t);
    }
    if (t == QLatin1String("double")) {
      if (const auto d = readReal(s)) return *d;
      formatError(s, t);
    }
    // storedValue writes booleans as "true" and "false"; any text other than "true" gives false.
    if (t == QLatin1String("bool")) return s == "true" && value.is_string();
    // Other declared types, such as "String", keep the text: "12" stays "12", though without a
    // declared type it would become the number 12.
    return value;
  }
  // Without a declared type the text itself decides: "true" gives a boolean, "1.5" a real number
  // and "12" an integer. "1.2.3" reads as neither number and stays text.
  if (!type && value.is_string()) {
    const std::string s = value.get<std::string>();
    if (s == "true") return true;
    if (s == "false") return false;
    if (s.find('.') != std::string::npos)
      if (const auto d = readReal(s)) return *d;
    if (const auto i = readInt(s)) return *i;
  }
  return value;
}

bool SqliteCache::_includableResourceWasCached(const QString& table, const QString& id, const QString& includedTable) {
  DatabaseHelper helper = getDatabaseHelper();
  if (!helper.dbInstance()) return false;
  // The limit is written by logDateText like the stored times, because the query compares the two
  // as texts. At 12:00:00 a note counts when it is later than 11:40:00.
  const QString since = logDateText(clock().now() - freshnessWindow);
  return helper.countRows(QString::fromLatin1(registryTable),
                          QStringLiteral("resource_table = ? AND resource_id = ? AND path = ? AND last_fetched_at > ?"),
                          {table, id, includedTable, since}) > 0;
}

void SqliteCache::_upsertResourceCachedInfo(const QString& table, const QString& id, const QString& includedTable) {
  // An include without a resource has no table to note.
  if (includedTable.isEmpty()) return;
  DatabaseHelper helper = getDatabaseHelper();
  if (!helper.dbInstance()) return;
  SqliteStatement record(helper.dbInstance()->handle(),
                         QStringLiteral("INSERT OR REPLACE INTO api_calls_registry (resource_table, resource_id, path, "
                                        "last_fetched_at) VALUES (?, ?, ?, ?)"));
  record.bindAll({table, id, includedTable, logDateText(clock().now())});
  record.step();
}

// The next use opens the file again for the tenant stored at that time.
void SqliteCache::resetForTesting() {
  auto& s = state();
  if (s.shared) s.shared->close();
  s = CacheState{};
}

}  // namespace vx
