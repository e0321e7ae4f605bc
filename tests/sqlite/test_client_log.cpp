/*
 * Checks how one log record turns into JSON and back. The full form carries all keys, including
 * empty ones, while the form for creating a record leaves out what is not known. Reading accepts
 * several spellings of a time and rejects a malformed record as a whole.
 */
#include "sqlite_test_support.h"

using namespace vx;
using namespace vx::test;
using namespace std::chrono_literals;

namespace {
class ClientLogTest : public SqliteTest {};
}  // namespace

// Key order is part of the contract, which is why the key lists are compared as sequences.
TEST_F(ClientLogTest, WritesItsKeysInOrderAndSendsOnlyWhatIsKnown) {
  ClientLog log;
  log.date = TimePoint(std::chrono::seconds(1772615107)) + 250ms;
  log.level = "ERROR";
  log.description = "it's late";
  log.stack = "";
  EXPECT_EQ(keysOf(log.toJson()),
            (std::vector<std::string>{"id", "created_at", "updated_at", "deleted_at", "last_edited_by", "date", "level",
                                      "description", "stack", "tenant_slug"}));
  EXPECT_EQ(log.toJson()["date"], "2026-03-04T09:05:07.250Z");
  EXPECT_TRUE(log.toJson()["tenant_slug"].is_null());

  // No tenant stored: no tenant_slug attribute at all.
  EXPECT_EQ(keysOf(log.createAttributes()), (std::vector<std::string>{"date", "level", "description", "stack"}));
  // The slug is looked up when the attributes are built, so the same record gains it once a tenant
  // is stored.
  store().setValue("preference_tenant_key", "clinic-7");
  EXPECT_EQ(log.createAttributes()["tenant_slug"], "clinic-7");
}

TEST_F(ClientLogTest, ReadsItsJsonBack) {
  const auto json = nlohmann::ordered_json::parse(R"({"id": "9", "created_at": "2026-03-04T09:05:07.250431Z",
      "updated_at": "2026-03-04T11:05:07+02:00", "deleted_at": null, "date": "2026-03-04 09:05:07.250Z",
      "level": "WARN", "description": "x", "stack": "", "tenant_slug": "clinic-7"})");
  const ClientLog log = ClientLog::fromJson(json);
  const TimePoint t = TimePoint(std::chrono::seconds(1772615107));
  EXPECT_EQ(log.id, "9");
  EXPECT_EQ(log.createdAt, t + 250431us);
  // 11:05:07+02:00 is 09:05:07 UTC, so the offset is applied and the result equals t.
  EXPECT_EQ(log.updatedAt, t - 250ms + 250ms);
  EXPECT_FALSE(log.deletedAt);
  EXPECT_FALSE(log.lastEditedBy);
  EXPECT_EQ(log.date, t + 250ms);
  // The creation time has microseconds (.250431), so the round trip also shows that writing does
  // not cut them to milliseconds.
  EXPECT_EQ(ClientLog::fromJson(log.toJson()), log);

  // A wrong type, unreadable text, a month 13, a number as date and an array instead of an object
  // all end in the same exception type.
  for (const char* bad : {R"({"level": 3})", R"({"date": "yesterday"})", R"({"date": "2026-13-01T00:00:00Z"})",
                          R"({"date": 5})", R"(["not", "a", "record"])"})
    EXPECT_THROW(ClientLog::fromJson(nlohmann::ordered_json::parse(bad)), std::invalid_argument) << bad;
}
