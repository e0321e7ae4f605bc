/*
 * Exercises the record cache from the caller's side: JSON records go in through upsert, come back
 * through fetchBy, and the tests compare the two. The fixture starts the cache on top of the
 * shared SQLite set-up, and its helpers look past the cache API at the real columns and row
 * counts. Texts stored in SQLite get their JSON types back on reading, so many checks are about
 * types as well as values. Later tests move the test clock or change the stored tenant key between
 * calls, so the order of their steps matters.
 */
#include "sqlite_test_support.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;
using json = nlohmann::ordered_json;

namespace {

class SqliteCacheTest : public SqliteTest {
protected:
  void SetUp() override {
    SqliteTest::SetUp();
    SqliteCache::init();
  }
  // Reads through the cache's own connection, in table order, so comparisons with a list also
  // check column order. A missing table gives an empty list. The database must be open, since
  // dbInstance() is dereferenced unchecked.
  QStringList columnsOf(const QString& table) {
    QStringList columns;
    SqliteStatement info(SqliteCache::getDatabaseHelper().dbInstance()->handle(),
                         "PRAGMA table_info(" + quoteIdentifier(table) + ")");
    while (info.step()) columns << info.row().value("name").toString();
    return columns;
  }
  qint64 count(const QString& table) { return SqliteCache::getDatabaseHelper().countRows(table, ""); }
};

// The foreignId sits on different sides: for hasMany it is a column of the related rows
// (patient_id in a note), for belongsTo a column of the patient itself (practitioner_id).
const json patientRelations = json::parse(R"({
  "notes": {"resource": "patient-notes", "type": "hasMany", "foreignId": "patient_id",
            "attributeTypes": {"pinned": "bool"}},
  "practitioner": {"resource": "users", "type": "belongsTo", "foreignId": "practitioner_id"},
  "food": {"resource": "foods", "type": "ignoredInEager", "foreignId": "food_id"}
})");

}  // namespace

TEST_F(SqliteCacheTest, UpsertIntoAMissingTableCreatesIt) {
  // The hyphen in the resource name becomes an underscore in the table name, while callers keep
  // using the hyphenated form.
  SqliteCache::upsert("patient-mugshots", {{"id", "7"}, {"mugshot_uuid", "u-1"}, {"mugshot_exists_on_disk", true}});
  EXPECT_EQ(columnsOf("patient_mugshots"), (QStringList{"id", "mugshot_uuid", "mugshot_exists_on_disk"}));
  const auto row = SqliteCache::fetchBy("patient-mugshots", "id", "7");
  // ASSERT, not EXPECT: it leaves the test before an empty optional is dereferenced below.
  ASSERT_TRUE(row);
  EXPECT_EQ((*row)["mugshot_uuid"], "u-1");
  EXPECT_EQ((*row)["mugshot_exists_on_disk"], true);
}

TEST_F(SqliteCacheTest, UpsertUpdatesAnExistingRowAndAnIdAloneLeavesItUnchanged) {
  SqliteCache::upsert("patients", {{"id", "1"}, {"first_name", "Ann"}, {"age", 40}});
  SqliteCache::upsert("patients", {{"id", "1"}, {"first_name", "Anne"}, {"age", 41}});
  // With only an id there is no other column to set; the values of the second upsert must survive.
  SqliteCache::upsert("patients", {{"id", "1"}});
  EXPECT_EQ(count("patients"), 1);
  const auto row = SqliteCache::fetchBy("patients", "id", "1");
  ASSERT_TRUE(row);
  EXPECT_EQ((*row)["first_name"], "Anne");
  EXPECT_EQ((*row)["age"], 41);
}

TEST_F(SqliteCacheTest, ARecordWithANewColumnRecreatesTheTable) {
  SqliteCache::upsert("patients", {{"id", "1"}, {"first_name", "Ann"}});
  SqliteCache::upsert("patients", {{"id", "2"}, {"first_name", "Bo"}});
  SqliteCache::upsert("patients", {{"id", "3"}, {"first_name", "Cy"}, {"skin_tone", "dark"}});
  EXPECT_EQ(columnsOf("patients"), (QStringList{"id", "first_name", "skin_tone"}));
  EXPECT_EQ(count("patients"), 1);  // the earlier rows went with the old table
  EXPECT_EQ((*SqliteCache::fetchBy("patients", "id", "3"))["skin_tone"], "dark");
}

TEST_F(SqliteCacheTest, ValuesKeepTheirTextIncludingApostrophes) {
  // Pasted into SQL unescaped, the apostrophe would end the literal. The same text is used for
  // storing and for searching, so both paths are covered.
  const QString name = "O'Brien'); DROP TABLE patients; --";
  SqliteCache::upsert("patients", {{"id", "1"}, {"last_name", name.toStdString()}, {"note", nullptr}});
  const auto row = SqliteCache::fetchBy("patients", "last_name", name);
  ASSERT_TRUE(row);
  EXPECT_EQ((*row)["last_name"], name.toStdString());
  EXPECT_TRUE((*row)["note"].is_null());
}

TEST_F(SqliteCacheTest, FetchFromAMissingTableYieldsNone) {
  EXPECT_FALSE(SqliteCache::fetchBy("users", "username", "ann"));
}

TEST_F(SqliteCacheTest, NamesFromOutsideTheCodeArePlainOrRejected) {
  for (const char* table : {"patients; DROP TABLE x", "Patients", "pa\"tients", ""})
    EXPECT_THROW(SqliteCache::upsert(table, {{"id", "1"}}), std::invalid_argument) << table;
  // Column names are identifiers, which SQLite cannot bind as parameters, so they must be checked
  // before they enter a statement.
  EXPECT_THROW(SqliteCache::upsert("patients", {{"id", "1"}, {"name\" TEXT); --", "x"}}), std::invalid_argument);
  EXPECT_THROW(SqliteCache::fetchBy("patients", "id = id OR 1", "1"), std::invalid_argument);
}

TEST_F(SqliteCacheTest, QueryTailAndValuesNarrowTheFetch) {
  SqliteCache::upsert("users", {{"id", "1"}, {"username", "ann"}, {"deleted_at", "2026-01-01"}});
  SqliteCache::upsert("users", {{"id", "2"}, {"username", "ann"}, {"deleted_at", nullptr}});
  // Both rows match the username; the tail is what leaves only id 2.
  const auto live = SqliteCache::fetchBy("users", "username", "ann", {.tail = "AND deleted_at IS NULL LIMIT 15"});
  ASSERT_TRUE(live);
  // Stored as the text "2", returned as a number, because no type is declared and the text looks
  // like an integer.
  EXPECT_EQ((*live)["id"], 2);
  const auto byId = SqliteCache::fetchBy("users", "username", "ann", {.tail = "AND id = ? LIMIT 15", .values = {"1"}});
  ASSERT_TRUE(byId);
  EXPECT_EQ((*byId)["deleted_at"], "2026-01-01");
}

TEST_F(SqliteCacheTest, RelatedRecordsAreStoredAndIncluded) {
  json patient = {{"id", "5"}, {"first_name", "Ann"}, {"practitioner_id", "u1"}};
  patient["notes"] = json::array({{{"id", "n1"}, {"patient_id", "5"}, {"pinned", "true"}},
                                  {{"id", "n2"}, {"patient_id", "5"}, {"pinned", "false"}}});
  patient["practitioner"] = {{"id", "u1"}, {"username", "doc"}};
  SqliteCache::upsert("patients", patient, patientRelations);
  // The nested notes and practitioner go to tables of their own and must not become columns here.
  EXPECT_EQ(columnsOf("patients"), (QStringList{"id", "first_name", "practitioner_id"}));

  // food is requested too, but its ignoredInEager type means it is left out without counting as a
  // missing include, which would have made the whole fetch yield none.
  const auto found =
      SqliteCache::fetchBy("patients", "id", "5", {.include = {"notes", "practitioner", "food"}}, patientRelations);
  ASSERT_TRUE(found);
  ASSERT_EQ((*found)["notes"].size(), 2u);
  EXPECT_EQ((*found)["notes"][0]["id"], "n1");
  EXPECT_EQ((*found)["notes"][0]["patient_id"], "5");
  EXPECT_EQ((*found)["notes"][0]["pinned"], true);
  EXPECT_EQ((*found)["practitioner"]["username"], "doc");
  EXPECT_FALSE(found->contains("food"));
}

TEST_F(SqliteCacheTest, AMissingIncludeYieldsNoneOnceWithinTheFreshnessWindow) {
  SqliteCache::upsert("patients", {{"id", "5"}, {"practitioner_id", "u9"}});
  // Makes the users table exist, so what is missing is the row u9 and not the table.
  SqliteCache::upsert("users", {{"id", "u1"}, {"username", "other"}});
  const CacheQuery withPractitioner{.include = {"practitioner"}};
  auto fetch = [&] { return SqliteCache::fetchBy("patients", "id", "5", withPractitioner, patientRelations); };

  EXPECT_FALSE(fetch());  // missing: the caller asks the cloud
  clock.advance(1199s);
  const auto second = fetch();
  ASSERT_TRUE(second);  // recently found missing: the record comes without it
  EXPECT_FALSE(second->contains("practitioner"));
  // Now 1201 s after the first miss but only 2 s after the second fetch: a none here shows that a
  // fetch within the window does not extend it.
  clock.advance(2s);  // the window of the first miss has passed
  EXPECT_FALSE(fetch());
  // The miss just above opened a new window, so the record comes back without its practitioner
  // again.
  EXPECT_TRUE(fetch());
}

TEST_F(SqliteCacheTest, StoredTextsParseBackByTypeOrByTheirLook) {
  struct Case {
    const char* column;
    json value;
    std::optional<QString> type;
    json expected;
  };
  // Without a type the look decides, yet patient_id "123" stays text while age "123" becomes a
  // number. With a type the type decides: "007" as String keeps its zeros, and "yes" as bool is
  // false, not an error.
  const Case cases[] = {
      {"patient_id", "123", std::nullopt, "123"},
      {"age", "123", std::nullopt, 123},
      {"weight", "1.50", std::nullopt, 1.5},
      {"active", "true", std::nullopt, true},
      {"active", "false", std::nullopt, false},
      {"version", "1.2.3", std::nullopt, "1.2.3"},
      {"name", "ann", std::nullopt, "ann"},
      {"note", nullptr, std::nullopt, nullptr},
      {"count", "7", "int", 7},
      {"ratio", "2", "double?", 2.0},
      {"score", "3", "num", 3},
      {"score", "3.25", "num?", 3.25},
      {"flag", "yes", "bool", false},
      {"flag", "true", "bool?", true},
      {"code", "007", "String", "007"},
      {"count", nullptr, "int?", nullptr},
  };
  for (const Case& c : cases) {
    const json got = SqliteCache::attemptToParse(c.column, c.value, c.type);
    EXPECT_EQ(got, c.expected) << c.column << " " << c.value.dump();
    // Needed besides the comparison above, because nlohmann::json treats 2 and 2.0 as equal; only
    // the type tells an integer from a double.
    EXPECT_EQ(got.type(), c.expected.type()) << c.column << " " << c.value.dump();
  }
  // A declared numeric type makes unparsable text an error, whereas undeclared text such as "ann"
  // is simply returned.
  for (const char* type : {"int", "double", "num"})
    EXPECT_THROW(SqliteCache::attemptToParse("count", "many", QString(type)), std::invalid_argument) << type;
}

TEST_F(SqliteCacheTest, TheCacheFileFollowsTheStoredTenant) {
  SqliteCache::upsert("patients", {{"id", "1"}});
  EXPECT_TRUE(QFileInfo::exists(QDir(dbFolder()).filePath("cache.dat")));

  // No new init() follows: the next call must notice the changed key and switch files by itself.
  store().setValue("preference_tenant_key", "north-clinic");
  EXPECT_FALSE(SqliteCache::fetchBy("patients", "id", "1"));  // another clinic's file
  SqliteCache::upsert("patients", {{"id", "2"}});
  EXPECT_TRUE(QFileInfo::exists(QDir(dbFolder()).filePath("cache_north-clinic.dat")));
  EXPECT_EQ(SqliteCache::getDatabaseHelper().countRows("api_calls_registry", ""), 0);  // registry stands there too

  // Used in a file name, this key would lead out of the database folder. The cache then has no
  // file name and no database, and a fetch yields none instead of throwing.
  store().setValue("preference_tenant_key", "../../elsewhere");
  EXPECT_FALSE(SqliteCache::cacheFileName());
  EXPECT_FALSE(SqliteCache::getDatabaseHelper().dbInstance());
  EXPECT_FALSE(SqliteCache::fetchBy("patients", "id", "2"));
  EXPECT_FALSE(QFileInfo::exists(QDir(supportFolder()).filePath("elsewhere.dat")));

  // Without a key the cache returns to cache.dat, where row 1 is still present after the switches.
  store().remove("preference_tenant_key");
  EXPECT_TRUE(SqliteCache::fetchBy("patients", "id", "1"));
}
